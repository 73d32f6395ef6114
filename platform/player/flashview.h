// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "movieengine.h"

#include <optional>

class FlashPage;
class PlayerSchemeHandler;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QWebEngineProfile;
class QWebEngineView;

// Plays Flash movies with the Ruffle runtime in a web view of its own profile. From script the
// runtime lets us pause, resume and set the volume; it tells neither position nor duration.
class FlashView : public MovieEngine
{
    Q_OBJECT
public:
    // filesDir holds player.html, player.js, fetch-shim.js and the runtime in ruffle/.
    FlashView(const QString& filesDir, QWidget* parent = nullptr);
    ~FlashView() override;

    void prepare(const MovieSource& source) override;
    void play(const MovieSource& source) override;
    void stop() override;
    void pause() override;
    void resume() override;
    bool isPaused() const override { return m_paused; }
    void setVolume(float volume) override;
    void setMuted(bool muted) override;

    QWebEngineView* view() const { return m_view; }
    // Whether the runtime's core is loaded and compiled in the current page.
    bool isPrepared() const { return m_state == PageState::Prepared; }
    // Movies shown in one page before the next lesson moves to a new one: the runtime keeps some
    // memory of every movie it played until its page goes. The new page gets ready in the
    // background while the last of them plays, so no lesson waits for it.
    void setMoviesPerPage(int movies);
    int pageRenewals() const { return m_pageRenewals; }
    // Failed loads of the player page that were tried again before the learner saw an error.
    int pageLoadRetries() const { return m_pageLoadRetries; }
    // Whether the next page is ready for the next lesson.
    bool isNextPageReady() const { return m_nextState == PageState::Prepared; }

signals:
    void prepared();
    void nextPageReady();

private:
    // The life of a page. The current page goes from Empty through Loading (Retrying once after a
    // failed load) to Ready, and on to Prepared once the runtime's core is in, WarmingUp while a
    // lesson is tried out; a page that fails to load is Empty again, asked for anew when wanted.
    // The next page goes the same way, without the second try.
    enum class PageState { Empty, Loading, Retrying, Ready, WarmingUp, Prepared };
    static bool isLoaded(PageState state);
    // Every change of a page's life goes through here; one its life has no place for is refused
    // and logged.
    static bool move(PageState& state, PageState to);
    // Moves the current page on; a tried-out page is muted while the try runs.
    void setPageState(PageState to);

    void cancelFetch();
    void showCurrent();
    void loadPage();
    FlashPage* newPage(QWebEngineProfile* profile, QWebEngineView* view);
    void showPage(FlashPage* page);
    void warmUp();
    void endTryOut();
    void prepareNextPage();
    void moveToNextPage();
    void setPaused(bool paused);
    void applyVolume();

    QWebEngineView* m_view;
    // Beneath the view, where the next page gets ready: a page draws only when it is shown, and
    // the runtime waits for its first frame.
    QWebEngineView* m_nextView;
    // Pages alternate between two profiles: the engine never puts pages of different profiles
    // in one process, so the next page starts in a process of its own while the last one plays.
    QWebEngineProfile* m_profile;
    QWebEngineProfile* m_nextProfile;
    PlayerSchemeHandler* m_scheme;
    FlashPage* m_page = nullptr;
    PageState m_state = PageState::Empty;
    FlashPage* m_next = nullptr;
    PageState m_nextState = PageState::Empty;
    QNetworkAccessManager* m_network;
    QString m_fetchShim;
    QNetworkReply* m_pending = nullptr;
    QTimer* m_startWatch;
    int m_pageLoadRetries = 0;
    // A movie is current (fetched, if remote), though its page may still be loading.
    bool m_hasMovie = false;
    // Set once the runtime is to get ready: the lesson it tries out, hidden and muted, or empty
    // for none.
    std::optional<QString> m_warmMovie;
    int m_moviesPerPage = 10;
    int m_moviesOnPage = 0;
    int m_pageRenewals = 0;
    bool m_paused = false;
    float m_volume = 1.0f;
    bool m_muted = false;
};
