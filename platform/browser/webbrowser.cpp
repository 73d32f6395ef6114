// SPDX-License-Identifier: GPL-3.0-or-later
#include "webbrowser.h"

#include "platform/dialogs/firstpaintwatch.h"
#include "siteaddress.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// A function-local static is made on first use; it stays empty until setSiteDir.
QString& siteDirSetting()
{
    static QString dir;
    return dir;
}

} // namespace

void WebBrowser::setSiteDir(const QString& dir)
{
    siteDirSetting() = dir;
}

QString WebBrowser::siteDir()
{
    const QString& dir = siteDirSetting();
    // An empty setting falls back to the "site" folder beside the program.
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() + u"/site"_s : dir;
}

QString WebBrowser::builtInSiteAddress()
{
    return QString::fromLatin1(SiteAddress::scheme) + u"://"_s +
           QLatin1StringView(SiteAddress::host);
}

QWebEngineProfile* WebBrowser::profile()
{
    return WebEngine::instance().browserProfile();
}

WebBrowser::WebBrowser(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWidth(2);
    auto* layout = new QVBoxLayout(this);
    // Margins equal to the frame width keep the view inside the sunken border.
    layout->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::start()
{
    // Only one attempt is made: a browser with a view or a failure message returns at once, so a
    // failure is never retried.
    if (m_view || m_failure)
        return;
    // The page keeps the lambda and may outlive this browser; the QPointer turns null then, and
    // the lambda returns no page.
    const QPointer<WebBrowser> self(this);
    try {
        m_view = WebEngine::instance().createView(this, [self]() -> QWebEnginePage* {
            // Each request for a new window makes another top-level browser and hands over its
            // page.
            return self ? self->openWindow()->page() : nullptr;
        });
    } catch (const WebEngineError& e) {
        // The engine's reason is shown where the view would have been.
        showFailure(QString::fromLocal8Bit(e.what()));
        return;
    }
    QWidget* view = m_view->widget();
    // The filter on the view lets eventFilter add itself to the view's later children and catch
    // drags.
    view->installEventFilter(this);
    layout()->addWidget(view);
    // An address given by navigate before the start is loaded now.
    if (!m_requested.isEmpty())
        m_view->load(m_requested);
}

void WebBrowser::showFailure(const QString& reason)
{
    m_failure = new QLabel(tr("The web pages cannot be shown: %1").arg(reason), this);
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->setWordWrap(true);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setMargin(12);
    layout()->addWidget(m_failure);
}

void WebBrowser::startAfterFirstPaint()
{
    // The flag makes repeated navigate calls before the first paint queue a single start.
    if (m_startQueued)
        return;
    m_startQueued = true;
    const QPointer<WebBrowser> self(this);
    FirstPaintWatch::whenPainted(window(), [self] {
        if (self)
            self->start();
    });
}

void WebBrowser::navigate(const QString& address)
{
    // The address is stored first, so a start that comes later still loads it.
    m_requested = QUrl(address);
    if (m_view)
        m_view->load(m_requested);
    else
        startAfterFirstPaint();
}

QWebEnginePage* WebBrowser::page()
{
    // Asking for the page starts the browser now instead of waiting for the first paint.
    start();
    return m_view ? m_view->page() : nullptr;
}

WebBrowser* WebBrowser::openWindow()
{
    auto* browser = new WebBrowser(this);
    browser->setWindowFlag(Qt::Window);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setAttribute(Qt::WA_QuitOnClose, false);
    // The new window is as large as this browser, but at least 800 by 600.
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
        if (m_view && watched == m_view->widget()) {
            // The engine's drawing child gets the same filter, so drags over it reach the cases
            // below.
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Accepting drags that carry URLs is what lets the drop arrive here.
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
            // Only the first dropped URL is loaded; m_view is set here, as the filter is installed
            // only once the view exists.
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
