// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Runs a function on the event loop's turn after a window's first paint, when the painted window
// has been handed to the window system; for a window on screen already, on the next turn. Work
// the first screen does not need waits for it, so the learner sees the window sooner.
class FirstPaintWatch : public QObject
{
public:
    // Nothing runs once the window is gone.
    static void whenPainted(QWidget* window, std::function<void()> run);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPaintWatch(QWidget* window, std::function<void()> run);

    std::function<void()> m_run;
};
