// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webengine.h"

#include <QWebEnginePage>

// A page of an embedded browser: script errors stay quiet, and a link that asks for a new window
// opens in a separate browser window.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT
public:
    // The page lives as a child of the view that shows it.
    BrowserPage(QWebEngineProfile* profile, WebEngine::WindowOpener openWindow, QObject* parent);
    ~BrowserPage() override;

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;

private:
    WebEngine::WindowOpener m_openWindow;
};
