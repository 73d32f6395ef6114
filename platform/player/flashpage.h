// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWebEnginePage>

class QJsonArray;

// The Flash player's page and the only way into and out of its script. Calls go to the page's
// lumetra object with their arguments as JSON values, so no text is ever pasted into script. The
// page reports how its movie fares on the console with a fixed prefix; only the lines of its own
// script become signals, and every other line stays out of the program's output.
class FlashPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

    // Brings the runtime in and compiles it, trying out the program's current movie if
    // withLesson, else an empty one; runtimePrepared() follows.
    void prepare(bool withLesson = true);
    // Starts and drops the runtime on a silent movie, which opens the sound device.
    void openSound();
    // Shows the program's current movie, which the page asks the program for itself.
    void play();
    void stop();
    void pause();
    void resume();
    // From 0 to 1; kept for the movies that follow.
    void setVolume(double volume);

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

private:
    void call(QLatin1StringView function, const QJsonArray& arguments);
};
