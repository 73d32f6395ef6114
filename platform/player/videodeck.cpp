// SPDX-License-Identifier: GPL-3.0-or-later
#include "videodeck.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWindow>

namespace {
// A healthy start goes on from the prerolled state at once; one still there this long after it
// got there has stalled.
constexpr int kStalledPrerollMs = 500;
// A movie still being prepared this long after it was loaded has stalled as well.
constexpr int kStalledLoadMs = 2000;
// Loading over gets a stalled movie going nearly always; a movie that stalls every time is not
// loaded forever.
constexpr int kMaxRestarts = 3;
// A retired movie is released when the next one shows; this is for when none does.
constexpr int kReleaseLaterMs = 1000;
// A pause has gone through after this; a stop then does not wait.
constexpr int kPauseSettleMs = 100;
} // namespace

VideoDeck* VideoDeck::create(QWidget* parent)
{
    // Qt 6.4's video widget sets up its renderer on its first paint and then swaps the sink of a
    // pipeline that may be running by then: the movie stutters, and now and then it stays
    // prerolled or stalls for good. The widget's window is not reachable otherwise, so it is told
    // apart as the one that came with the widget, and asked to set up at once.
    const QWindowList before = QGuiApplication::allWindows();
    auto* deck = new VideoDeck(parent);
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->inherits("QVideoWindow") && !before.contains(window)) {
            QEvent update(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(window, &update);
        }
    }
    return deck;
}

VideoDeck::VideoDeck(QWidget* parent)
    : QVideoWidget(parent), m_audio(new QAudioOutput(this)), m_startWatch(new QTimer(this)),
      m_releaseWatch(new QTimer(this))
{
    makePlayer();
    setAspectRatioMode(Qt::KeepAspectRatio);
    // Mouse moves over the picture bring up the player's controls.
    setMouseTracking(true);

    // Qt 6.4's GStreamer backend now and then leaves a freshly loaded movie prerolled and never
    // starts it (seen mostly with the first video after the web engine started); loading it
    // over gets it going.
    m_startWatch->setSingleShot(true);
    connect(m_startWatch, &QTimer::timeout, this, [this] {
        const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
        if (m_restarts >= kMaxRestarts || !m_firstError.isEmpty() || m_use != Use::Playing ||
            (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::LoadingMedia) ||
            m_player->playbackState() != QMediaPlayer::PlayingState)
            return;
        ++m_restarts;
        const QUrl source = m_player->source();
        m_player->stop();
        m_player->setSource({});
        m_player->setSource(source);
        m_player->play();
        m_startWatch->start(kStalledLoadMs);
    });
    m_releaseWatch->setSingleShot(true);
    connect(m_releaseWatch, &QTimer::timeout, this, &VideoDeck::release);

    connect(videoSink(), &QVideoSink::videoFrameChanged, this, &VideoDeck::frameArrived);
}

VideoDeck::~VideoDeck()
{
    // The base class's destructor stops the pipeline, and its sink and player still report that
    // (a last frame, a state change) after this object's own part is gone.
    disconnect(videoSink(), nullptr, this, nullptr);
    disconnect(m_player, nullptr, this, nullptr);
}

void VideoDeck::makePlayer()
{
    m_player = new QMediaPlayer(this);
    // Without an audio output some containers fail to start at random.
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(this);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) {
                m_settled = true;
                fail(text);
            });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                const bool settled =
                    status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia;
                if (settled && !std::exchange(m_settled, true) && m_use == Use::Retiring)
                    m_releaseWatch->start(0);
                if (m_use != Use::Playing)
                    return;
                if (status == QMediaPlayer::LoadedMedia && m_restarts < kMaxRestarts)
                    m_startWatch->start(kStalledPrerollMs);
                else if (status != QMediaPlayer::LoadingMedia)
                    m_startWatch->stop();
                if (status == QMediaPlayer::InvalidMedia) {
                    fail(m_player->errorString());
                } else if (status == QMediaPlayer::BufferedMedia && m_firstError.isEmpty()) {
                    if (!std::exchange(m_shown, true))
                        emit shown();
                    emit playing();
                }
            });
    connect(m_player, &QMediaPlayer::positionChanged, this, &VideoDeck::positionChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &VideoDeck::playbackStateChanged);
}

void VideoDeck::load(const QUrl& url, float volume, bool muted, bool looping)
{
    m_releaseWatch->stop();
    m_use = Use::Playing;
    m_settled = false;
    m_firstError.clear();
    m_restarts = 0;
    m_shown = false;
    m_audio->setVolume(volume);
    m_audio->setMuted(muted);
    m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    m_player->setSource(url);
    m_player->setPlaybackRate(1.0);
    m_player->play();
    m_startWatch->start(kStalledLoadMs);
}

void VideoDeck::retire()
{
    if (m_use != Use::Playing)
        return;
    m_use = Use::Retiring;
    m_startWatch->stop();
    // Silenced at once, but left running: pausing it makes its pipeline busy just while the
    // next movie's starts.
    m_audio->setMuted(true);
    m_releaseWatch->start(kReleaseLaterMs);
}

void VideoDeck::release()
{
    if (m_use == Use::Idle)
        return;
    // Stopping a movie still being prepared waits for the preparation, which may itself wait for
    // the event thread; it is released once prepared.
    if (!m_settled)
        return;
    // Stopping a playing movie waits for its pipeline; one paused a moment ago stops at once.
    if (m_player->playbackState() == QMediaPlayer::PlayingState) {
        m_player->pause();
        m_releaseWatch->start(kPauseSettleMs);
        return;
    }
    m_use = Use::Idle;
    m_startWatch->stop();
    m_releaseWatch->stop();
    m_player->stop();
    m_player->setSource({});
    emit released();
}

void VideoDeck::frameArrived(const QVideoFrame& frame)
{
    if (m_use == Use::Playing && frame.isValid() && m_firstError.isEmpty() &&
        !std::exchange(m_shown, true))
        emit shown();
}

void VideoDeck::fail(const QString& reason)
{
    if (m_use != Use::Playing || !m_firstError.isEmpty())
        return;
    m_firstError = reason.isEmpty() ? tr("Cannot decode") : reason;
    m_startWatch->stop();
    m_player->pause();
    emit failed(m_firstError);
}
