// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "movieengine.h"

#include <vector>

class QMediaPlayer;
class QStackedLayout;
class QVideoWidget;
class VideoDeck;

// Plays ordinary video files and streams with Qt Multimedia: every control of the engine
// interface, seeking and slower speeds included. A new movie starts on an idle player while the
// last one is paused and let go of once the new one shows, so switching lessons never waits for
// a movie to stop.
class VideoView : public MovieEngine
{
    Q_OBJECT
public:
    explicit VideoView(QWidget* parent = nullptr);
    ~VideoView() override;

    // Whatever is not Flash: GStreamer says itself what it cannot decode.
    static bool handles(const MovieSource& source);

    void play(const MovieSource& source) override;
    void stop() override;
    void pause() override;
    void resume() override;
    bool isPaused() const override;
    void setVolume(float volume) override;
    void setMuted(bool muted) override;
    qint64 position() const override;
    qint64 duration() const override;
    bool canSeek() const override;
    void setPosition(qint64 milliseconds) override;
    bool canLoop() const override { return true; }
    void setLooping(bool looping) override;
    bool canChangeRate() const override { return true; }
    double rate() const override;
    void setRate(double rate) override;

    // The player and picture of the current movie; none before the first or after a stop.
    QMediaPlayer* mediaPlayer() const;
    QVideoWidget* videoWidget() const;

private:
    VideoDeck* idleDeck();
    void deckShown(VideoDeck* deck);
    void releaseRetired();
    // Idle decks beyond the kept ones go.
    void dropSpareDecks();

    QStackedLayout* m_stack;
    std::vector<VideoDeck*> m_decks; // children of this view
    VideoDeck* m_current = nullptr;
    float m_volume = 1.0f;
    bool m_muted = false;
    bool m_looping = true;
    bool m_paused = false;
};
