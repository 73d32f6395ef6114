// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Looks once at the moment a widget gets its first paint, the moment the learner first sees it,
// and notes that it has.
class FirstPaintProbe : public QObject
{
public:
    FirstPaintProbe(QWidget* widget, std::function<void()> look);

    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_look;
    bool m_painted = false;
};
