// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class FlashPage;
class MovieAddress;
class PlayerSchemeHandler;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QWebEngineProfile;
class QWebEngineView;

// Plays Flash movies with the Ruffle runtime in a web view of its own profile.
class FlashView : public QWidget
{
    Q_OBJECT
public:
    // filesDir holds player.html, player.js, fetch-shim.js and the runtime in ruffle/.
    FlashView(const QString& filesDir, QWidget* parent = nullptr);
    ~FlashView() override;

    void play(const MovieAddress& address);
    void stop();

    QWebEngineView* view() const { return m_view; }

signals:
    void playing();
    void failed(const QString& reason);

private:
    void cancelFetch();
    void showCurrent();

    QWebEngineView* m_view;
    QWebEngineProfile* m_profile;
    PlayerSchemeHandler* m_scheme;
    FlashPage* m_page;
    QNetworkAccessManager* m_network;
    QNetworkReply* m_pending = nullptr;
    QTimer* m_startWatch;
    bool m_pageRequested = false;
    bool m_pageReady = false;
};
