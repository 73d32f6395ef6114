// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstpaintprobe.h"

#include <QEvent>
#include <QWidget>
#include <utility>

FirstPaintProbe::FirstPaintProbe(QWidget* widget, std::function<void()> look)
    : m_look(std::move(look))
{
    // The filter is installed on the widget, so the probe must be made before the widget first
    // paints.
    widget->installEventFilter(this);
}

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        // The flag is set and the filter removed before look runs, so a paint that look causes
        // cannot call it again.
        m_painted = true;
        watched->removeEventFilter(this);
        m_look();
    }
    // The paint still reaches the widget.
    return QObject::eventFilter(watched, event);
}
