// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QSlider;
class QToolButton;

// The slim bar over the bottom edge of the player area: play/pause, the position with elapsed and
// total time, A-B repeat, speed and volume. Its buttons show the player's actions; the sliders
// report what the learner asks for and are set by the player.
class ControlBar : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        QAction* playPause;
        QAction* repeat; // A, B, off in turn
        QMenu* speeds;
        QMenu* subtitles;
        QAction* mute;
    };

    ControlBar(const Actions& actions, QWidget* parent = nullptr);

    // Milliseconds; a negative duration means the engine does not know it.
    void setTimes(qint64 position, qint64 duration);
    void setSeekable(bool seekable, const QString& whyNot = {});
    void setVolume(float volume);
    void setRate(double rate);
    void setRateEnabled(bool enabled, const QString& whyNot = {});
    void setSubtitlesEnabled(bool enabled, const QString& whyNot = {});

    static int preferredHeight();

signals:
    void seekRequested(qint64 milliseconds);
    void volumeRequested(float volume);

private:
    QToolButton* button(QAction* action);

    QSlider* m_position;
    QLabel* m_time;
    QToolButton* m_speed;
    QToolButton* m_subtitles;
    QSlider* m_volume;
    qint64 m_duration = -1;
    bool m_dragging = false;
};
