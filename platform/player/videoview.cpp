// SPDX-License-Identifier: GPL-3.0-or-later
#include "videoview.h"

#include "moviesource.h"
#include "pitchkeeper.h"

#include <QAudioOutput>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoWidget>

using namespace Qt::StringLiterals;

namespace {
// A healthy start goes on from the prerolled state at once; one still there this long after it
// got there has stalled.
constexpr int kStalledPrerollMs = 500;
} // namespace

VideoView::VideoView(QWidget* parent)
    : MovieEngine(parent), m_player(new QMediaPlayer(this)), m_audio(new QAudioOutput(this)),
      m_video(new QVideoWidget(this)), m_startWatch(new QTimer(this))
{
    PitchKeeper::install();
    // Without an audio output some containers fail to start at random.
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);
    m_player->setLoops(QMediaPlayer::Infinite);
    m_video->setAspectRatioMode(Qt::KeepAspectRatio);
    // Mouse moves over the picture bring up the player's controls.
    m_video->setMouseTracking(true);
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_video);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setBackgroundRole(QPalette::Window); // not the parent's, which may be the button face
    setAutoFillBackground(true);

    // Qt 6.4's GStreamer backend now and then leaves a freshly loaded movie prerolled and never
    // starts it (seen mostly with the first video after the web engine started); loading it
    // over once gets it going.
    m_startWatch->setSingleShot(true);
    m_startWatch->setInterval(kStalledPrerollMs);
    connect(m_startWatch, &QTimer::timeout, this, [this] {
        if (m_restarted || !m_firstError.isEmpty() ||
            m_player->mediaStatus() != QMediaPlayer::LoadedMedia ||
            m_player->playbackState() != QMediaPlayer::PlayingState)
            return;
        m_restarted = true;
        const QUrl source = m_player->source();
        m_player->stop();
        m_player->setSource({});
        m_player->setSource(source);
        m_player->play();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, &VideoView::positionChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                const bool paused = state == QMediaPlayer::PausedState;
                if (std::exchange(m_paused, paused) != paused)
                    emit pausedChanged(paused);
            });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { fail(text); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::LoadedMedia && !m_restarted)
                    m_startWatch->start();
                else
                    m_startWatch->stop();
                if (status == QMediaPlayer::InvalidMedia)
                    fail(m_player->errorString());
                else if (status == QMediaPlayer::BufferedMedia && m_firstError.isEmpty())
                    emit playing();
            });
}

VideoView::~VideoView() = default;

bool VideoView::handles(const MovieSource&)
{
    return true;
}

void VideoView::play(const MovieSource& source)
{
    m_firstError.clear();
    m_restarted = false;
    m_player->stop();
    m_player->setSource(source.url());
    m_player->setPlaybackRate(1.0);
    m_player->play();
}

void VideoView::stop()
{
    m_startWatch->stop();
    m_player->stop();
    m_player->setSource({});
    m_firstError.clear();
}

void VideoView::pause()
{
    m_player->pause();
}

void VideoView::resume()
{
    m_player->play();
}

bool VideoView::isPaused() const
{
    return m_player->playbackState() == QMediaPlayer::PausedState;
}

void VideoView::setVolume(float volume)
{
    m_audio->setVolume(volume);
}

void VideoView::setMuted(bool muted)
{
    m_audio->setMuted(muted);
}

qint64 VideoView::position() const
{
    return m_player->position();
}

qint64 VideoView::duration() const
{
    const qint64 duration = m_player->duration();
    return duration > 0 ? duration : -1;
}

bool VideoView::canSeek() const
{
    return m_player->isSeekable();
}

void VideoView::setPosition(qint64 milliseconds)
{
    m_player->setPosition(milliseconds);
}

void VideoView::setLooping(bool looping)
{
    m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

double VideoView::rate() const
{
    return m_player->playbackRate();
}

void VideoView::setRate(double rate)
{
    m_player->setPlaybackRate(rate);
}

void VideoView::fail(const QString& reason)
{
    if (!m_firstError.isEmpty())
        return;
    m_firstError = reason.isEmpty() ? tr("Cannot decode") : reason;
    m_player->stop();
    emit failed(m_firstError);
}
