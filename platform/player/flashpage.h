// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWebEnginePage>

// The Flash player's page. It reports how its movie fares on the console with a fixed prefix;
// this turns those lines into signals and keeps every other line out of the program's output.
class FlashPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

signals:
    void runtimePrepared();
    void moviePlaying(const QString& generation);
    void movieFailed(const QString& generation, const QString& reason);
    // The runtime's own controls paused or resumed the movie.
    void moviePaused(const QString& generation, bool paused);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
