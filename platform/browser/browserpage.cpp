// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserpage.h"

#include "webbrowser.h"

BrowserPage::BrowserPage(WebBrowser* browser, QObject* parent)
    : QWebEnginePage(WebBrowser::profile(), parent), m_browser(browser)
{}

BrowserPage::~BrowserPage() = default;

QWebEnginePage* BrowserPage::createWindow(WebWindowType)
{
    return m_browser->openWindow()->page();
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                           const QString&)
{
    // Script errors are suppressed; the scripts keep running.
}
