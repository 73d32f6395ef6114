// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>
#include <optional>

class MovieSource;

// A subtitle track of the current movie: a file beside it or one of the movie's own.
struct SubtitleTrack
{
    int id = 0;       // the engine's number for it; 0 means none
    QString name;     // what the learner sees in the menu
    QString language; // as the file or movie tells it ("ko", "zh", ...), may be empty
};

// One line of the subtitles, in milliseconds of the movie.
struct SubtitleLine
{
    qint64 start = 0;
    qint64 end = 0;
};

// One way of playing movies (the Flash runtime, libmpv...), shown in the player area.
// The player picks an engine per address and talks to it only through this interface; what an
// engine cannot do it says through the can...() queries, and the player offers no control for it.
class MovieEngine : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Gets ready in the background, showing nothing and keeping silent, so that the first movie
    // starts as fast as later ones. source is a movie likely to come; an engine may try it out.
    virtual void prepare(const MovieSource& /*source*/) {}
    // Loads the movie and starts it from its beginning, replacing the one shown before.
    virtual void play(const MovieSource& source) = 0;
    // Stops and lets go of the current movie.
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isPaused() const = 0;

    // Volume from 0 to 1; muting keeps the volume for later.
    virtual void setVolume(float volume) = 0;
    virtual void setMuted(bool muted) = 0;

    // Position and duration in milliseconds; -1 when the engine does not know them.
    virtual qint64 position() const { return -1; }
    virtual qint64 duration() const { return -1; }
    virtual bool canSeek() const { return false; }
    virtual void setPosition(qint64 /*milliseconds*/) {}

    // Whether the movie starts over at its end; the engine's own choice when it cannot be set.
    virtual bool canLoop() const { return false; }
    virtual void setLooping(bool /*looping*/) {}

    virtual bool canChangeRate() const { return false; }
    virtual double rate() const { return 1.0; }
    virtual void setRate(double /*rate*/) {}

    // Plays the part from start to end over and over until clearSegment().
    virtual void repeatSegment(qint64 /*start*/, qint64 /*end*/) {}
    virtual void clearSegment() {}

    // Subtitles: the main line and a second one (a translation) below or above it.
    virtual bool canShowSubtitles() const { return false; }
    virtual QList<SubtitleTrack> subtitleTracks() const { return {}; }
    virtual int subtitleTrack() const { return 0; }
    virtual int secondSubtitleTrack() const { return 0; }
    // 0 turns the main line off; the second line stays as it is.
    virtual void setSubtitleTrack(int /*id*/) {}
    virtual bool subtitlesVisible() const { return false; }
    virtual void setSubtitlesVisible(bool /*visible*/) {}
    // Jumps to the start of the next (1) or previous (-1) subtitle line.
    virtual void stepLine(int /*direction*/) {}
    // The subtitle line shown now, if any.
    virtual std::optional<SubtitleLine> currentLine() const { return std::nullopt; }
    // Pauses at the end of every line until switched off (shadowing).
    virtual void setPauseAtLineEnd(bool /*pause*/) {}

signals:
    // The movie shows its first frame.
    void playing();
    void failed(const QString& reason);
    void positionChanged(qint64 milliseconds);
    // Paused or resumed, by the player or from the engine's own menu.
    void pausedChanged(bool paused);
    // What the engine can do or which subtitles it has changed: the controls ask again.
    void capabilitiesChanged();
};
