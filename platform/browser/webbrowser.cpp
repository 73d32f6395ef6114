// SPDX-License-Identifier: GPL-3.0-or-later
#include "webbrowser.h"

#include "browserpage.h"
#include "platform/dialogs/interfacelanguage.h"
#include "sitescheme.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QQuickWidget>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>
#include <QWindow>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
void configure(QWebEngineSettings* s)
{
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    s->setAttribute(QWebEngineSettings::ShowScrollBars, true);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    // Background sounds and videos play without waiting for a click.
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
}

QString& siteDirSetting()
{
    static QString dir;
    return dir;
}

// Calls back once, on the event loop's next turn after the window's first paint: by then
// the painted window has been handed to the window system.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_then();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

bool painted(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return window->isVisible() && handle && handle->isExposed();
}
} // namespace

void WebBrowser::registerSchemes()
{
    SiteSchemeHandler::registerScheme();
}

void WebBrowser::setSiteDir(const QString& dir)
{
    siteDirSetting() = dir;
}

QString WebBrowser::siteDir()
{
    const QString& dir = siteDirSetting();
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() + u"/site"_s : dir;
}

QString WebBrowser::builtInSiteAddress()
{
    return SiteSchemeHandler::rootAddress();
}

QWebEngineProfile* WebBrowser::profile()
{
    static QWebEngineProfile* const shared = [] {
        QWebEngineProfile* p = QWebEngineProfile::defaultProfile();
        configure(p->settings());
        // Sites answer in the language the window speaks.
        p->setHttpAcceptLanguage(InterfaceLanguage::acceptLanguage(QLocale()));
        // Our own site, read by the same rule; known to the engine only where the program
        // registered its scheme.
        if (!QWebEngineUrlScheme::schemeByName(SiteSchemeHandler::scheme).name().isEmpty())
            p->installUrlSchemeHandler(
                SiteSchemeHandler::scheme,
                new SiteSchemeHandler(siteDir(), p->httpAcceptLanguage(), p));
        return p;
    }();
    return shared;
}

WebBrowser::WebBrowser(QWidget* parent) : QFrame(parent), m_standIn(new QQuickWidget(this))
{
    // The engine's view draws through Qt Quick into a texture, and a window that gains such a
    // child once shown is made anew: it blinks and loses the keyboard. This hidden stand-in of
    // the same kind has the window made for it from the start; the view takes its place.
    m_standIn->hide();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWidth(2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::start()
{
    if (m_view)
        return;
    // The engine starts with the first view; the profile decides how it starts.
    profile();
    m_view = new QWebEngineView(this);
    m_page = new BrowserPage(this, m_view);
    m_view->setPage(m_page);
    m_view->installEventFilter(this);
    layout()->addWidget(m_view);
    delete std::exchange(m_standIn, nullptr);
    if (!m_requested.isEmpty())
        m_view->load(m_requested);
}

void WebBrowser::startAfterFirstPaint()
{
    if (m_startQueued)
        return;
    m_startQueued = true;
    QWidget* top = window();
    const QPointer<WebBrowser> self(this);
    const auto startNow = [self] {
        if (self)
            self->start();
    };
    if (painted(top))
        QMetaObject::invokeMethod(this, startNow, Qt::QueuedConnection);
    else
        new FirstPaintWatch(top, startNow);
}

void WebBrowser::navigate(const QString& address)
{
    m_requested = QUrl(address);
    if (m_view)
        m_view->load(m_requested);
    else
        startAfterFirstPaint();
}

QWebEnginePage* WebBrowser::page()
{
    start();
    return m_page;
}

WebBrowser* WebBrowser::openWindow()
{
    auto* browser = new WebBrowser(this);
    browser->setWindowFlag(Qt::Window);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setAttribute(Qt::WA_QuitOnClose, false);
    browser->resize(size().expandedTo(QSize(800, 600)));
    browser->start(); // the engine runs already, and the page is wanted now
    browser->show();
    return browser;
}

bool WebBrowser::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The engine draws into a child of the view; drags arrive there.
        if (watched == m_view) {
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        // A dropped file or link is opened in this browser.
        auto* drop = static_cast<QDropEvent*>(event);
        if (const QList<QUrl> urls = drop->mimeData()->urls(); !urls.isEmpty()) {
            drop->acceptProposedAction();
            m_requested = urls.constFirst();
            m_view->load(m_requested);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
