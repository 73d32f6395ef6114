// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <vector>

class MovieEngine;
class MovieSource;
class PlayerControls;
class QLabel;
class QStackedLayout;

// The movie player of the course page: it is given a movie address and told to play. Each
// address goes to the first engine that takes it (Flash movies to the Ruffle runtime in a web
// view, other video to libmpv), made when first needed; an address that cannot be played
// shows a short message in the player area instead.
class Player : public QWidget
{
    Q_OBJECT
public:
    enum class State { Idle, Loading, Playing, Failed };
    Q_ENUM(State)

    explicit Player(QWidget* parent = nullptr);
    ~Player() override;

    // The folder with player.html and the runtime; by default "player" beside the program.
    static void setFilesDir(const QString& dir);
    static QString filesDir();

    // The folder relative movie addresses start from, normally the program's folder.
    void setBaseDir(const QString& dir);
    QString baseDir() const;

    // The address of the movie to show: a path relative to the base folder, a file or an http(s)
    // URL.
    void setMovie(const QString& address);
    QString movie() const;

    // Shows the movie set last, replacing whatever was shown.
    void play();
    // Readies the engine that would play this address (relative to the base folder) in the
    // background, so that its first movie starts as fast as later ones. Shows nothing and leaves
    // the current movie alone; the work starts on the event loop's next turn.
    void prepare(const QString& address);
    // Readies, as prepare() does, every engine that one of a course's lessons will need, so that
    // the course's first lesson of each kind starts as fast as later ones. Engines no lesson
    // needs stay unloaded.
    void prepareLessons(const QStringList& addresses);

    State state() const { return m_state; }
    // Why the last movie could not be played; empty unless the state is Failed.
    QString errorText() const { return m_error; }
    // The widget that currently shows the movie or the message.
    QWidget* currentView() const;
    // The engine of the movie set last, if it got as far as one.
    MovieEngine* currentEngine() const { return m_current; }
    // The keys, right-click menu and bar of the player area.
    PlayerControls* controls() const { return m_controls; }

signals:
    void stateChanged(Player::State state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    MovieEngine* engineFor(const MovieSource& source);
    void stopAll();
    void setState(State state);
    void fail(QString reason);

    QString m_movie;
    QString m_baseDir;
    QStackedLayout* m_stack;
    QLabel* m_idle;
    QLabel* m_message;
    // One slot per known engine, in the order they are tried; each is made when first needed,
    // so neither the web engine nor the media stack starts before a movie asks for it.
    std::vector<MovieEngine*> m_engines;
    MovieEngine* m_current = nullptr;
    PlayerControls* m_controls;
    State m_state = State::Idle;
    QString m_error;
};
