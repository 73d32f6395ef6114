// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderwatcher.h"

#include <QSocketNotifier>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace {

// Entries that left the folder (deleted, or renamed away); readEvents gathers these into runs for
// removed().
constexpr uint32_t entryLeft = IN_DELETE | IN_MOVED_FROM;
// Any of these makes readEvents emit changed() for the entry's name.
constexpr uint32_t entryChanged = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB | IN_MODIFY;
// Only a new listing can follow these, so readEvents turns them into folderChanged().
constexpr uint32_t folderItself = IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

FolderWatcher::FolderWatcher(QObject* parent) : QObject(parent)
{
    // Non-blocking, so the read loop in readEvents ends on an empty queue instead of waiting. If
    // this fails, no notifier is made and watch() does nothing.
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
}

FolderWatcher::~FolderWatcher()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void FolderWatcher::watch(const QByteArray& folder)
{
    if (m_fd < 0)
        return;
    if (m_watch >= 0)
        ::inotify_rm_watch(m_fd, m_watch);
    // Reset first, so a failing add below leaves m_watch at -1 and nothing watched.
    m_watch = -1;
    // IN_ONLYDIR makes the add fail when the path is not a folder.
    if (!folder.isEmpty())
        m_watch = ::inotify_add_watch(m_fd, folder.constData(),
                                      entryLeft | entryChanged | folderItself | IN_ONLYDIR);
}

void FolderWatcher::readEvents()
{
    // Aligned for the inotify_event casts below.
    alignas(inotify_event) char buffer[16384];
    // In the order the kernel told them: a run of removals is sent before whatever follows it.
    QList<QByteArray> left;
    const auto sendLeft = [this, &left] {
        if (!left.isEmpty())
            emit removed(std::exchange(left, {}));
    };
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Each record is its header followed by `len` bytes of NUL-padded name.
            at += ssize_t(sizeof(inotify_event) + event->len);
            // Events of a folder watched before may still be queued.
            if (event->wd != m_watch && !(event->mask & IN_Q_OVERFLOW))
                continue;
            // An event without a name concerns the watched folder itself. Pending removals go out
            // first to keep the kernel's order.
            if (event->mask & (IN_Q_OVERFLOW | folderItself | IN_IGNORED) || event->len == 0) {
                sendLeft();
                emit folderChanged();
                continue;
            }
            // Stops at the first NUL of the padded name.
            const QByteArray name(event->name);
            if (event->mask & entryLeft) {
                left << name;
            } else {
                sendLeft();
                emit changed(name);
            }
        }
    }
    // The last run of removals, after the queue is drained.
    sendLeft();
}
