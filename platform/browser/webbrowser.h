// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webengine.h"

#include <QFrame>
#include <QUrl>

class QLabel;
class QWebEnginePage;
class QWebEngineProfile;

// An embedded web browser with a 3-D border. It starts blank; the program only tells it where to
// go. Everything else (loading, errors, the context menu, new windows) it does on its own.
//
// The web engine takes long to load and start, so a browser in a window that has not been painted
// yet leaves it until the window's first paint: the learner sees the window first, and the page
// follows at once. When the engine cannot be loaded, the browser says so in its place.
class WebBrowser : public QFrame
{
    Q_OBJECT
public:
    explicit WebBrowser(QWidget* parent = nullptr);
    ~WebBrowser() override;

    // The folder of the program's own site; by default "site" beside the program.
    static void setSiteDir(const QString& dir);
    static QString siteDir();
    // The root address of the program's own site.
    static QString builtInSiteAddress();

    // Starts loading the address and returns at once.
    void navigate(const QString& address);

    // The address the browser was last told to go to; empty while it never was.
    QUrl requestedUrl() const { return m_requested; }

    // The page, made now if the browser has not started yet; null when the engine cannot be
    // loaded.
    QWebEnginePage* page();
    // Whether the engine's view of this browser has been made.
    bool hasStarted() const { return m_view != nullptr; }

    // A separate top-level browser window, closed and deleted with this browser at the latest.
    WebBrowser* openWindow();

    // The profile every browser shares: off the record, so nothing is written to disk. Loads the
    // engine's module if need be; throws WebEngineError when it cannot.
    static QWebEngineProfile* profile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    void startAfterFirstPaint();
    void showFailure(const QString& reason);

    WebEngine::View* m_view = nullptr;
    QLabel* m_failure = nullptr;
    QUrl m_requested;
    bool m_startQueued = false;
};
