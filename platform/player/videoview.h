// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "movieengine.h"

#include <QMediaPlayer>

class QAudioOutput;
class QTimer;
class QVideoWidget;

// Plays ordinary video files and streams with Qt Multimedia: every control of the engine
// interface, seeking and slower speeds included.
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

    QMediaPlayer* mediaPlayer() const { return m_player; }
    QVideoWidget* videoWidget() const { return m_video; }

private:
    void fail(const QString& reason);

    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    QVideoWidget* m_video;
    QString m_firstError; // later errors are often generic restatements of the first
    QTimer* m_startWatch;
    bool m_restarted = false;
    bool m_paused = false;
};
