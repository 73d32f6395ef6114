// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The movie player of the course page: it is given a movie address and told to play.
class Player : public QWidget
{
    Q_OBJECT
public:
    explicit Player(QWidget* parent = nullptr);
    ~Player() override;

    // The address of the movie to show: a path relative to the program folder, a file or an http(s) URL.
    void setMovie(const QString& address);
    QString movie() const;

    void play();

private:
    QString m_movie;
};
