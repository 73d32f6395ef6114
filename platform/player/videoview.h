// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "movieengine.h"

#include <QMediaPlayer>

class QActionGroup;
class QAudioOutput;
class QMenu;
class QTimer;
class QVideoWidget;

// Plays ordinary video files and streams with Qt Multimedia, and offers the playback controls
// of the Flash player's right-click menu plus slower speeds for listening practice.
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
    bool canChangeRate() const override { return true; }
    double rate() const override;
    void setRate(double rate) override;

    QMediaPlayer* mediaPlayer() const { return m_player; }
    QVideoWidget* videoWidget() const { return m_video; }
    // The right-click menu; its entries follow the playback state when it is shown.
    QMenu* contextMenu() const { return m_menu; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildMenu();
    void updateMenu();
    void fail(const QString& reason);
    void seekBy(qint64 milliseconds);

    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    QVideoWidget* m_video;
    QMenu* m_menu;
    QAction* m_playPause = nullptr;
    QActionGroup* m_speeds = nullptr;
    QString m_firstError; // later errors are often generic restatements of the first
    QTimer* m_startWatch;
    bool m_restarted = false;
};
