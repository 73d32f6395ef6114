// SPDX-License-Identifier: GPL-3.0-or-later
#include "hangwatchdog.h"

#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

HangWatchdog::HangWatchdog(QWidget* window, QString what, int limitMs)
    : m_window(window), m_what(std::move(what)), m_ask(new QTimer(this))
{
    window->installEventFilter(this);
    // Children present now are counted too, since they may paint without the window; children
    // added later are not watched.
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(this);
    // Every 50 ms the window is asked to update, so a window whose event loop runs keeps raising
    // the count.
    m_ask->setInterval(50);
    connect(m_ask, &QTimer::timeout, this, [this] {
        // The QPointer is null once the window is deleted, and asking stops.
        if (m_window)
            m_window->update();
    });
    m_ask->start();
    // Started last, once every member the thread reads is set.
    m_thread = std::thread([this, limitMs] { watch(limitMs); });
}

HangWatchdog::~HangWatchdog()
{
    {
        // m_stopped is set under the mutex, so the watcher cannot miss the notify between its
        // check and its wait.
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stop.notify_all();
    // Joined before the members it reads are destroyed.
    m_thread.join();
}

bool HangWatchdog::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++m_paints;
    // Returning false lets every event go on to its widget.
    return false;
}

bool HangWatchdog::repaints()
{
    const int before = m_paints.load();
    // Returns false if no new paint arrives within 10 s.
    return QTest::qWaitFor([&] { return m_paints.load() > before; }, 10000);
}

void HangWatchdog::watch(int limitMs)
{
    const QByteArray what = m_what.toLocal8Bit();
    std::unique_lock lock(m_mutex);
    int seen = m_paints.load();
    auto last = std::chrono::steady_clock::now();
    // Wakes every 100 ms or on stop; any change in the count restarts the clock, e.g. with limitMs
    // 20000 the program aborts once 20 s pass without a paint.
    while (!m_stop.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stopped; })) {
        const int now = m_paints.load();
        if (now != seen) {
            seen = now;
            last = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - last > std::chrono::milliseconds(limitMs)) {
            std::fprintf(stderr, "FAIL!  : the window stopped repainting for %d ms during: %s\n",
                         limitMs, what.constData());
            std::fflush(stderr);
            // abort ends the whole test program at once, so the hang cannot hold the test run.
            std::abort();
        }
    }
}
