// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashview.h"

#include "flashpage.h"
#include "moviesource.h"
#include "playerscheme.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStackedLayout>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <malloc.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kMaxMovieBytes = 512LL * 1024 * 1024;
constexpr int kFetchTimeoutMs = 30000;
// From the movie's bytes being at hand to its first frame; the runtime needs a few seconds at
// most, even on its first start.
constexpr int kStartTimeoutMs = 20000;
// From moving to a new page until the old one's process has gone.
constexpr int kTrimDelayMs = 2000;

// Hands what the allocator keeps of freed memory back to the system. The engine's browser side
// lives in this process, under glibc's own thresholds: after a page and its process are gone,
// what it held stays in the arenas until this.
void releaseFreedMemory()
{
    malloc_trim(0);
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The engine may start with this view; it takes its settings then.
QWebEngineView* newView(QWidget* parent)
{
    return new QWebEngineView(parent);
}
} // namespace

FlashView::FlashView(const QString& filesDir, QWidget* parent)
    : MovieEngine(parent), m_view(newView(this)), m_nextView(new QWebEngineView(this)),
      m_profile(new QWebEngineProfile(this)), m_nextProfile(new QWebEngineProfile(this)),
      m_scheme(new PlayerSchemeHandler(filesDir, this)), m_network(new QNetworkAccessManager(this)),
      m_startWatch(new QTimer(this))
{
    m_network->setTransferTimeout(kFetchTimeoutMs);
    // The runtime reports no error for some broken movies (one cut off after its header, say):
    // it would stay loading for good, so a movie that never starts counts as failed.
    m_startWatch->setSingleShot(true);
    m_startWatch->setInterval(kStartTimeoutMs);
    connect(m_startWatch, &QTimer::timeout, this,
            [this] { emit failed(tr("The movie does not start")); });
    // Both profiles serve the same current movie.
    m_profile->installUrlSchemeHandler(PlayerSchemeHandler::scheme, m_scheme);
    m_nextProfile->installUrlSchemeHandler(PlayerSchemeHandler::scheme, m_scheme);

    m_fetchShim = readText(filesDir + u"/fetch-shim.js"_s);
    showPage(newPage(m_profile, m_view));

    auto* layout = new QStackedLayout(this);
    layout->setStackingMode(QStackedLayout::StackAll);
    layout->addWidget(m_view);
    layout->addWidget(m_nextView);
    m_nextView->hide();
    layout->setCurrentWidget(m_view);
}

FlashPage* FlashView::newPage(QWebEngineProfile* profile, QWebEngineView* view)
{
    // A child of its view, so that it goes with the view, before the profile.
    auto* page = new FlashPage(profile, view);
    // Ruffle loads its code and the movie with fetch(), which this engine keeps from custom
    // schemes; the shim answers those through XMLHttpRequest, which it allows.
    QWebEngineScript shim;
    shim.setName(u"fetch-shim"_s);
    shim.setSourceCode(m_fetchShim);
    shim.setInjectionPoint(QWebEngineScript::DocumentCreation);
    shim.setWorldId(QWebEngineScript::MainWorld);
    shim.setRunsOnSubFrames(true);
    page->scripts().insert(shim);

    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->setBackgroundColor(Qt::black);
    return page;
}

void FlashView::showPage(FlashPage* page)
{
    m_page = page;
    m_view->setPage(m_page);

    connect(m_page, &QWebEnginePage::loadingChanged, this, [](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            qWarning("The player page did not load: %s (%d)", qPrintable(info.errorString()),
                     info.errorCode());
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        // Only a load asked for counts: a loaded page stays, and what finishes then is a
        // navigation it refused.
        if (m_state != PageState::Loading && m_state != PageState::Retrying)
            return;
        if (ok) {
            setPageState(PageState::Ready);
            applyVolume();
            if (m_hasMovie)
                showCurrent();
            else if (m_warmMovie)
                warmUp();
            return;
        }
        // A load can fail for no fault of the page's own, aborted while the engine sets up
        // the page's renderer process; a second try finds that process in place.
        if (m_state == PageState::Loading) {
            setPageState(PageState::Retrying);
            ++m_pageLoadRetries;
            m_page->setUrl(PlayerSchemeHandler::pageUrl(u"player.html"_s));
            return;
        }
        setPageState(PageState::Empty);
        if (m_hasMovie) {
            m_startWatch->stop();
            emit failed(tr("The player page cannot be loaded"));
        }
    });
    connect(m_page, &FlashPage::runtimePrepared, this, [this] {
        const bool triedOut = m_state == PageState::WarmingUp;
        setPageState(PageState::Prepared);
        if (!m_hasMovie) {
            m_scheme->clearMovie(); // the tried-out lesson is served no longer
            // The muted try-out never reached the sound device, which the first lesson would
            // then wait for; a silent movie opens it, and the engine keeps it open a few
            // seconds after.
            if (triedOut)
                m_page->openSound();
        }
        emit prepared();
    });
    connect(m_page, &FlashPage::moviePlaying, this, [this](const QString& generation) {
        if (generation == m_scheme->generation()) {
            m_startWatch->stop();
            endTryOut();
            emit playing();
            // Started now, the next page competes with nothing the learner waits for.
            if (m_moviesOnPage >= m_moviesPerPage)
                prepareNextPage();
        }
    });
    connect(m_page, &FlashPage::moviePaused, this, [this](const QString& generation, bool paused) {
        if (generation == m_scheme->generation())
            setPaused(paused);
    });
    connect(m_page, &FlashPage::movieFailed, this,
            [this](const QString& generation, const QString& reason) {
                if (generation == m_scheme->generation()) {
                    m_startWatch->stop();
                    endTryOut();
                    emit failed(reason);
                }
            });
}

void FlashView::setMoviesPerPage(int movies)
{
    m_moviesPerPage = std::max(1, movies);
    if (m_hasMovie && m_moviesOnPage >= m_moviesPerPage)
        prepareNextPage();
}

void FlashView::prepareNextPage()
{
    if (m_next) {
        // One that failed to load is tried again when the next lesson starts.
        if (m_nextState == PageState::Empty && move(m_nextState, PageState::Loading))
            m_next->setUrl(PlayerSchemeHandler::pageUrl(u"player.html"_s));
        return;
    }
    m_next = newPage(m_nextProfile, m_nextView);
    // Only the runtime's core is tried out: the lesson now playing would be served to it no longer
    // once the learner moves on, and the try-out would then wait for it in vain. The whole page
    // is muted until it is shown.
    m_next->setAudioMuted(true);
    connect(m_next, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_nextState != PageState::Loading)
            return;
        if (!ok) {
            move(m_nextState, PageState::Empty);
            return;
        }
        move(m_nextState, PageState::Ready);
        move(m_nextState, PageState::WarmingUp);
        m_next->prepare(false);
    });
    connect(m_next, &FlashPage::runtimePrepared, this, [this] {
        if (move(m_nextState, PageState::Prepared))
            emit nextPageReady();
    });
    m_nextView->setPage(m_next);
    m_nextView->show();
    m_view->raise();
    move(m_nextState, PageState::Loading);
    m_next->setUrl(PlayerSchemeHandler::pageUrl(u"player.html"_s));
}

void FlashView::moveToNextPage()
{
    // The old page's process goes with it, and with that all the runtime ever held. Its late
    // reports are not ours any more.
    FlashPage* old = m_page;
    old->disconnect(this);
    FlashPage* next = std::exchange(m_next, nullptr);
    next->disconnect(this);
    next->setAudioMuted(false);
    std::swap(m_profile, m_nextProfile);
    const bool hadFocus = m_view->hasFocus() || m_view->isAncestorOf(focusWidget());
    showPage(next); // takes it from the view beneath
    next->setParent(m_view);
    m_nextView->hide();
    if (hadFocus)
        m_view->setFocus();
    old->deleteLater(); // this may run inside one of its signals
    QTimer::singleShot(kTrimDelayMs, this, &releaseFreedMemory);
    ++m_pageRenewals;
    // Its life goes with the page: prepared, as only a prepared next page is taken.
    m_state = std::exchange(m_nextState, PageState::Empty);
    m_moviesOnPage = 0;
    applyVolume();
}

FlashView::~FlashView()
{
    // The views, and with them the pages, go before the profiles; raising a view moves it after
    // them among the children.
    delete m_nextView;
    delete m_view;
}

void FlashView::prepare(const MovieSource& source)
{
    const bool usable = source.isLocal() && source.problem().isEmpty() &&
                        MovieSource::looksLikeFlash(source.head());
    m_warmMovie = usable ? source.url().toLocalFile() : QString();
    if (isLoaded(m_state))
        warmUp();
    else if (m_state == PageState::Empty)
        loadPage();
}

void FlashView::warmUp()
{
    // A movie being shown has warmed the runtime already, and a page is tried out once. Asked
    // again while a try runs, the page reports once that one ends.
    if (m_hasMovie || m_pending || m_state == PageState::Prepared)
        return;
    // Trying out a lesson of the course brings in and compiles what that kind of movie needs,
    // beyond the runtime's core; the page is muted meanwhile, so nothing of it is heard.
    if (!m_warmMovie->isEmpty())
        m_scheme->setLocalMovie(*m_warmMovie);
    setPageState(PageState::WarmingUp);
    m_page->prepare();
}

void FlashView::endTryOut()
{
    // A movie that starts or fails cut the try-out short: the core may not be in yet.
    if (m_state == PageState::WarmingUp)
        setPageState(PageState::Ready);
}

bool FlashView::isLoaded(PageState state)
{
    return state == PageState::Ready || state == PageState::WarmingUp ||
           state == PageState::Prepared;
}

bool FlashView::move(PageState& state, PageState to)
{
    const auto allowed = [from = state, to] {
        switch (from) {
        case PageState::Empty:
            return to == PageState::Loading;
        case PageState::Loading:
            return to == PageState::Retrying || to == PageState::Ready || to == PageState::Empty;
        case PageState::Retrying:
            return to == PageState::Ready || to == PageState::Empty;
        case PageState::Ready:
            return to == PageState::WarmingUp || to == PageState::Prepared;
        case PageState::WarmingUp:
            return to == PageState::Ready || to == PageState::Prepared;
        case PageState::Prepared:
            return false;
        }
        return false;
    };
    if (state == to)
        return false;
    if (!allowed()) {
        qWarning("The Flash page cannot go from state %d to %d", int(state), int(to));
        return false;
    }
    state = to;
    return true;
}

void FlashView::setPageState(PageState to)
{
    const PageState from = m_state;
    if (!move(m_state, to))
        return;
    // The page drops the tried-out movie before it starts the next, so unmuting when the try
    // ends lets nothing of it be heard.
    if (to == PageState::WarmingUp)
        m_page->setAudioMuted(true);
    else if (from == PageState::WarmingUp)
        m_page->setAudioMuted(false);
}

void FlashView::play(const MovieSource& source)
{
    cancelFetch();
    setPaused(false);
    if (source.isLocal()) {
        if (!source.problem().isEmpty() || !MovieSource::looksLikeFlash(source.head())) {
            stop();
            emit failed(source.problem().isEmpty() ? tr("Not a Flash movie") : source.problem());
            return;
        }
        m_scheme->setLocalMovie(source.url().toLocalFile());
        m_hasMovie = true;
        showCurrent();
        return;
    }
    // A page of our scheme may not read another origin, so remote movies are fetched here.
    stop();
    m_pending = m_network->get(QNetworkRequest(source.url()));
    QNetworkReply* reply = m_pending;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxMovieBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url = source.url()] {
        reply->deleteLater();
        if (reply != m_pending)
            return;
        m_pending = nullptr;
        if (reply->error() != QNetworkReply::NoError) {
            emit failed(reply->errorString());
            return;
        }
        const QByteArray content = reply->readAll();
        if (!MovieSource::looksLikeFlash(content)) {
            emit failed(tr("Not a Flash movie"));
            return;
        }
        m_scheme->setRemoteMovie(url, content);
        m_hasMovie = true;
        showCurrent();
    });
}

void FlashView::stop()
{
    cancelFetch();
    m_startWatch->stop();
    m_hasMovie = false;
    m_scheme->clearMovie();
    if (isLoaded(m_state))
        m_page->stop();
}

void FlashView::pause()
{
    if (isLoaded(m_state))
        m_page->pause();
    setPaused(true);
}

void FlashView::resume()
{
    if (isLoaded(m_state))
        m_page->resume();
    setPaused(false);
}

void FlashView::setPaused(bool paused)
{
    if (std::exchange(m_paused, paused) != paused)
        emit pausedChanged(paused);
}

void FlashView::setVolume(float volume)
{
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void FlashView::setMuted(bool muted)
{
    m_muted = muted;
    applyVolume();
}

void FlashView::applyVolume()
{
    // The page keeps it for the movies that follow.
    if (isLoaded(m_state))
        m_page->setVolume(m_muted ? 0.0 : double(m_volume));
}

void FlashView::cancelFetch()
{
    if (QNetworkReply* reply = std::exchange(m_pending, nullptr))
        reply->abort();
}

void FlashView::showCurrent()
{
    // The page asks for the current movie itself; nothing of the address is put into script.
    m_startWatch->start();
    if (isLoaded(m_state) && m_nextState == PageState::Prepared)
        moveToNextPage();
    if (isLoaded(m_state)) {
        ++m_moviesOnPage;
        m_page->play();
    } else if (m_state == PageState::Empty) {
        loadPage();
    }
}

void FlashView::loadPage()
{
    setPageState(PageState::Loading);
    m_moviesOnPage = 0;
    m_page->setUrl(PlayerSchemeHandler::pageUrl(u"player.html"_s));
}
