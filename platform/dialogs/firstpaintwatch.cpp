// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstpaintwatch.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

// A window already on screen gets the function queued with itself as context; any other gets a
// watch parented to it, so a window deleted first takes the pending call with it.
void FirstPaintWatch::whenPainted(QWidget* window, std::function<void()> run)
{
    const QWindow* handle = window->windowHandle();
    if (window->isVisible() && handle && handle->isExposed())
        QMetaObject::invokeMethod(window, std::move(run), Qt::QueuedConnection);
    else
        new FirstPaintWatch(window, std::move(run));
}

FirstPaintWatch::FirstPaintWatch(QWidget* window, std::function<void()> run)
    : QObject(window), m_run(std::move(run))
{
    window->installEventFilter(this);
}

bool FirstPaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // Removed at once, so later paints queue nothing more; the paint itself still reaches the
        // window.
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_run();
                deleteLater();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
