// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class QTimer;
class QWidget;

// Keeps a window repainting while it lives, and ends the test program when the window stops:
// an action that would hang the window fails the test at once, instead of holding the test run
// until its time runs out. The window is asked to repaint every few tens of milliseconds; a
// thread of its own watches that the paints arrive.
class HangWatchdog : public QObject
{
public:
    // `what` names the action in the failure.
    HangWatchdog(QWidget* window, QString what, int limitMs = 20000);
    ~HangWatchdog() override;

    // Paints the window has had so far.
    int paints() const { return m_paints.load(); }
    // Waits, turning the event loop, until the window has painted again.
    bool repaints();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(int limitMs);

    QPointer<QWidget> m_window;
    QString m_what;
    QTimer* m_ask;
    std::atomic<int> m_paints{0};
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopped = false;
    std::thread m_thread;
};
