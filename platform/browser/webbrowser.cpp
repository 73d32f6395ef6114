// SPDX-License-Identifier: GPL-3.0-or-later
#include "webbrowser.h"

#include "browserpage.h"
#include "engineprocesses.h"
#include "platform/dialogs/interfacelanguage.h"

#include <QChildEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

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
} // namespace

QWebEngineProfile* WebBrowser::profile()
{
    static QWebEngineProfile* const shared = [] {
        EngineProcesses::prepare();
        QWebEngineProfile* p = QWebEngineProfile::defaultProfile();
        configure(p->settings());
        // Sites answer in the language the window speaks.
        p->setHttpAcceptLanguage(InterfaceLanguage::acceptLanguage(QLocale()));
        return p;
    }();
    return shared;
}

// The engine starts with the first view; the profile decides how it starts.
static QWebEngineView* newView(QWidget* parent)
{
    WebBrowser::profile();
    return new QWebEngineView(parent);
}

WebBrowser::WebBrowser(QWidget* parent)
    : QFrame(parent), m_view(newView(this)), m_page(new BrowserPage(this, m_view))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWidth(2);
    m_view->setPage(m_page);
    m_view->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    layout->addWidget(m_view);
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::navigate(const QString& address)
{
    m_requested = QUrl(address);
    m_view->load(m_requested);
}

QWebEnginePage* WebBrowser::page() const
{
    return m_page;
}

WebBrowser* WebBrowser::openWindow()
{
    auto* browser = new WebBrowser(this);
    browser->setWindowFlag(Qt::Window);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setAttribute(Qt::WA_QuitOnClose, false);
    browser->resize(size().expandedTo(QSize(800, 600)));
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
