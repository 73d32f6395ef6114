// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QPoint;

// Input through the X server itself (the XTEST extension), as a keyboard and mouse give it: the
// event reaches whichever window the server says, not the widget a test names. Each call
// returns once the server has taken the event; false when there is no X display to take it.
namespace XInput {
bool available();
// A key by its X keysym (XK_space, XK_Right, ...), with Ctrl held when ctrl is set.
bool key(unsigned long keysym, bool ctrl = false);
bool moveTo(const QPoint& globalPosition);
// A left (1) or right (3) click at a place on the screen.
bool click(const QPoint& globalPosition, unsigned int button = 1);
} // namespace XInput
