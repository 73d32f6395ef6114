// SPDX-License-Identifier: GPL-3.0-or-later
#include "videoview.h"

#include "moviesource.h"
#include "pitchkeeper.h"
#include "videodeck.h"

#include <QAudioOutput>
#include <QStackedLayout>
#include <QTimer>
#include <algorithm>

namespace {
// The current movie's deck and one idle one; more are made only while several movies wait to be
// released after quick switches, and go again once idle.
constexpr std::size_t kKeptDecks = 2;
} // namespace

VideoView::VideoView(QWidget* parent) : MovieEngine(parent), m_stack(new QStackedLayout(this))
{
    PitchKeeper::install();
    m_stack->setContentsMargins({});
    setMouseTracking(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setBackgroundRole(QPalette::Window); // not the parent's, which may be the button face
    setAutoFillBackground(true);
}

VideoView::~VideoView()
{
    // The decks are children, torn down after this view's own members: what they report while
    // they stop must not reach it.
    for (VideoDeck* deck : m_decks)
        disconnect(deck, nullptr, this, nullptr);
}

bool VideoView::handles(const MovieSource&)
{
    return true;
}

VideoDeck* VideoView::idleDeck()
{
    const auto idle = std::find_if(m_decks.begin(), m_decks.end(), [](const VideoDeck* deck) {
        return deck->use() == VideoDeck::Use::Idle;
    });
    if (idle != m_decks.end())
        return *idle;

    auto* deck = VideoDeck::create(this);
    m_decks.push_back(deck);
    m_stack->addWidget(deck);
    connect(deck, &VideoDeck::shown, this, [this, deck] { deckShown(deck); });
    // Queued: decks are released while the list of them is gone through.
    connect(deck, &VideoDeck::released, this, &VideoView::dropSpareDecks, Qt::QueuedConnection);
    connect(deck, &VideoDeck::playing, this, [this, deck] {
        if (deck == m_current)
            emit playing();
    });
    connect(deck, &VideoDeck::failed, this, [this, deck](const QString& reason) {
        if (deck != m_current)
            return;
        QTimer::singleShot(0, this, &VideoView::releaseRetired);
        emit failed(reason);
    });
    connect(deck, &VideoDeck::positionChanged, this, [this, deck](qint64 position) {
        if (deck == m_current)
            emit positionChanged(position);
    });
    connect(deck, &VideoDeck::playbackStateChanged, this,
            [this, deck](QMediaPlayer::PlaybackState state) {
                if (deck != m_current)
                    return;
                const bool paused = state == QMediaPlayer::PausedState;
                if (std::exchange(m_paused, paused) != paused)
                    emit pausedChanged(paused);
            });
    return deck;
}

void VideoView::play(const MovieSource& source)
{
    // The player stops the last movie first; stop() only silenced it.
    stop();
    m_current = idleDeck();
    m_current->load(source.url(), m_volume, m_muted, m_looping);
    // Shown at once: a picture that was never shown holds its movie's start back.
    m_stack->setCurrentWidget(m_current);
}

void VideoView::deckShown(VideoDeck* deck)
{
    if (deck != m_current)
        return;
    // After the picture is painted: releasing costs the event thread a few milliseconds.
    QTimer::singleShot(0, this, &VideoView::releaseRetired);
}

void VideoView::releaseRetired()
{
    for (VideoDeck* deck : m_decks) {
        if (deck->use() == VideoDeck::Use::Retiring)
            deck->release();
    }
}

void VideoView::dropSpareDecks()
{
    for (auto it = m_decks.begin(); it != m_decks.end() && m_decks.size() > kKeptDecks;) {
        if ((*it)->use() == VideoDeck::Use::Idle && *it != m_current) {
            (*it)->deleteLater();
            it = m_decks.erase(it);
        } else {
            ++it;
        }
    }
}

void VideoView::stop()
{
    m_paused = false;
    if (!m_current)
        return;
    // Let go of once the next movie shows; when none follows, at once.
    m_current->retire();
    m_current = nullptr;
    QTimer::singleShot(0, this, [this] {
        if (!m_current)
            releaseRetired();
    });
}

void VideoView::pause()
{
    if (m_current)
        m_current->player()->pause();
}

void VideoView::resume()
{
    if (m_current)
        m_current->player()->play();
}

bool VideoView::isPaused() const
{
    return m_current && m_current->player()->playbackState() == QMediaPlayer::PausedState;
}

void VideoView::setVolume(float volume)
{
    m_volume = volume;
    if (m_current)
        m_current->audio()->setVolume(volume);
}

void VideoView::setMuted(bool muted)
{
    m_muted = muted;
    if (m_current)
        m_current->audio()->setMuted(muted);
}

qint64 VideoView::position() const
{
    return m_current ? m_current->player()->position() : -1;
}

qint64 VideoView::duration() const
{
    const qint64 duration = m_current ? m_current->player()->duration() : 0;
    return duration > 0 ? duration : -1;
}

bool VideoView::canSeek() const
{
    return m_current && m_current->player()->isSeekable();
}

void VideoView::setPosition(qint64 milliseconds)
{
    if (m_current)
        m_current->player()->setPosition(milliseconds);
}

void VideoView::setLooping(bool looping)
{
    m_looping = looping;
    if (m_current)
        m_current->player()->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

double VideoView::rate() const
{
    return m_current ? m_current->player()->playbackRate() : 1.0;
}

void VideoView::setRate(double rate)
{
    if (m_current)
        m_current->player()->setPlaybackRate(rate);
}

QMediaPlayer* VideoView::mediaPlayer() const
{
    return m_current ? m_current->player() : nullptr;
}

QVideoWidget* VideoView::videoWidget() const
{
    return m_current;
}
