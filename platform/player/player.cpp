// SPDX-License-Identifier: GPL-3.0-or-later
#include "player.h"

Player::Player(QWidget* parent) : QWidget(parent) {}
Player::~Player() = default;

void Player::setMovie(const QString& address) { m_movie = address; }
QString Player::movie() const { return m_movie; }
void Player::play() {}
