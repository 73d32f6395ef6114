// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserpage.h"

#include <utility>

BrowserPage::BrowserPage(QWebEngineProfile* profile, WebEngine::WindowOpener openWindow,
                         QObject* parent)
    : QWebEnginePage(profile, parent), m_openWindow(std::move(openWindow))
{}

BrowserPage::~BrowserPage() = default;

QWebEnginePage* BrowserPage::createWindow(WebWindowType)
{
    // The opener decides which page takes the new window; a null page leaves the request
    // unanswered.
    return m_openWindow();
}

// The empty body replaces the engine's default handling, so messages of every level are dropped.
void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                           const QString&)
{
    // Script errors are suppressed; the scripts keep running.
}
