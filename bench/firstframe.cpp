// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "firstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

// Parented to the window, so it is deleted with it and needs no other owner; it stays installed
// but acts on one paint only.
class FirstFrameProbe : public QObject
{
public:
    explicit FirstFrameProbe(QWidget* window) : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The filter sees the paint before the widget handles it, so the timestamp is taken on
            // a later turn of the event loop, once that paint has been drawn.
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-frame %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
            });
        }
        // The base filter returns false here, so every paint still reaches the window.
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

void ReportFirstFrame(QWidget* window)
{
    // Ownership passes to the window through the QObject parent set in the constructor.
    new FirstFrameProbe(window);
}
