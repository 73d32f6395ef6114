// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "segmentrepeat.h"

#include <QObject>
#include <QPointer>

class ControlBar;
class MovieEngine;
class QAction;
class QActionGroup;
class QMenu;
class QTimer;
class QWidget;

// What a learner does with a lesson while it plays: pause, seek, repeat a part (A-B) or a
// subtitle line, step from line to line, pause after every line, replay the last seconds, slow
// down, mute, choose subtitles. One set of actions serves the keys of the player area, its
// right-click menu and the bar over its bottom edge; each works through the engine interface and
// is disabled, with the reason as its tooltip, where the engine cannot do it.
class PlayerControls : public QObject
{
    Q_OBJECT
public:
    // The actions' keys work while the focus is in area; the bar lies over its bottom edge.
    explicit PlayerControls(QWidget* area);
    ~PlayerControls() override;

    // The engine of the movie being shown, or none while there is no movie or only a message.
    void setEngine(MovieEngine* engine);
    // Called when the engine shows the movie: what it can do is known from then on.
    void movieStarted();

    QMenu* menu() const { return m_menu; }
    ControlBar* bar() const { return m_bar; }
    const SegmentRepeat& repeat() const { return m_repeat; }

    // Shows the bar for a while; the mouse moved or a key was pressed.
    void showBar();
    void hideBar();
    // Lays the bar over the bottom edge of the area, wherever that is on the screen now.
    void placeBar();
    bool isBarWidget(const QWidget* widget) const;

    // The playback rates the speed keys step through.
    static const QList<double>& rates();

private:
    void createActions();
    void updateActions();
    void seekBy(qint64 milliseconds);
    void seekTo(qint64 milliseconds);
    void stepRate(int direction);
    void setRate(double rate);
    void applyVolume();
    // Hands the repeat's stage to the engine.
    void applyRepeat();
    void toggleLineRepeat();
    void nextSubtitleTrack();
    void fillSubtitleMenu();
    void fillSubtitleTracks();
    void hideBarUnlessPaused();
    template <typename Slot>
    QAction* action(const QString& text, const QKeySequence& key, Slot slot);

    QWidget* m_area;
    QPointer<MovieEngine> m_engine;
    QMenu* m_menu;
    QMenu* m_speedMenu;
    QMenu* m_subtitleMenu;
    QActionGroup* m_speeds;
    QAction* m_playPause = nullptr;
    QAction* m_loop = nullptr;
    QAction* m_rewind = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QAction* m_replay = nullptr;
    QAction* m_markStart = nullptr;
    QAction* m_markEnd = nullptr;
    QAction* m_clearRepeat = nullptr;
    QAction* m_repeatStep = nullptr;
    QAction* m_slower = nullptr;
    QAction* m_faster = nullptr;
    QAction* m_mute = nullptr;
    QAction* m_previousLine = nullptr;
    QAction* m_nextLine = nullptr;
    QAction* m_repeatLine = nullptr;
    QAction* m_shadow = nullptr;
    QAction* m_showSubtitles = nullptr;
    QAction* m_nextTrack = nullptr;
    ControlBar* m_bar = nullptr;
    QTimer* m_hideTimer;
    SegmentRepeat m_repeat;
    bool m_lineRepeat = false; // the repeat is the line L asked for
    float m_volume = 1.0f;
    bool m_started = false;
};
