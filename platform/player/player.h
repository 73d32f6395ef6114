// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class FlashView;
class QLabel;
class QStackedLayout;
class VideoView;

// The movie player of the course page: it is given a movie address and told to play. Flash
// movies play in a web view with the Ruffle runtime, other video through Qt Multimedia; an
// address that cannot be played shows a short message in the player area instead.
class Player : public QWidget
{
    Q_OBJECT
public:
    enum class State { Idle, Loading, Playing, Failed };
    Q_ENUM(State)

    explicit Player(QWidget* parent = nullptr);
    ~Player() override;

    // Call once before the application object exists: registers the URL scheme the Flash
    // player's page is served under and chooses the GStreamer media backend.
    static void registerSchemes();
    // The folder with player.html and the runtime; by default "player" beside the program.
    static void setFilesDir(const QString& dir);
    static QString filesDir();

    // The folder relative movie addresses start from, normally the program's folder.
    void setBaseDir(const QString& dir);
    QString baseDir() const;

    // The address of the movie to show: a path relative to the base folder, a file or an http(s) URL.
    void setMovie(const QString& address);
    QString movie() const;

    // Shows the movie set last, replacing whatever was shown.
    void play();

    State state() const { return m_state; }
    // Why the last movie could not be played; empty unless the state is Failed.
    QString errorText() const { return m_error; }
    // The widget that currently shows the movie or the message.
    QWidget* currentView() const;

signals:
    void stateChanged(Player::State state);

private:
    FlashView* flashView();
    VideoView* videoView();
    void stopAll();
    void setState(State state);
    void fail(QString reason);

    QString m_movie;
    QString m_baseDir;
    QStackedLayout* m_stack;
    QLabel* m_idle;
    QLabel* m_message;
    FlashView* m_flash = nullptr; // web engine and media stack start only when first needed
    VideoView* m_video = nullptr;
    State m_state = State::Idle;
    QString m_error;
};
