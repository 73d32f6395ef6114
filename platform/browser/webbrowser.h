// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QUrl>

class BrowserPage;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// An embedded web browser with a 3-D border. It starts blank; the program only tells it where to
// go. Everything else (loading, errors, the context menu, new windows) it does on its own.
class WebBrowser : public QFrame
{
    Q_OBJECT
public:
    explicit WebBrowser(QWidget* parent = nullptr);
    ~WebBrowser() override;

    // Starts loading the address and returns at once.
    void navigate(const QString& address);

    // The address the browser was last told to go to; empty while it never was.
    QUrl requestedUrl() const { return m_requested; }

    QWebEnginePage* page() const;

    // A separate top-level browser window, closed and deleted with this browser at the latest.
    WebBrowser* openWindow();

    // The profile every browser shares: off the record, so nothing is written to disk.
    static QWebEngineProfile* profile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWebEngineView* m_view;
    BrowserPage* m_page;
    QUrl m_requested;
};
