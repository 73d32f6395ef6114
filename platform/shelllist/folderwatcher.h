// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class QSocketNotifier;

// Tells which entries of one folder changed, by name in bytes, as the kernel reports them
// (inotify), so that a change costs a look at that entry instead of a new listing of the whole
// folder.
class FolderWatcher : public QObject
{
    Q_OBJECT
public:
    explicit FolderWatcher(QObject* parent = nullptr);
    ~FolderWatcher() override;

    // Watches the folder instead of the one before; an empty path watches nothing.
    void watch(const QByteArray& folder);

signals:
    // The entries left the folder (removed, or renamed away). Removals the kernel reported one
    // after another come as one signal, so that a thousand deleted files cost one pass over the
    // list rather than a thousand.
    void removed(const QList<QByteArray>& names);
    // The entry arrived or its content or attributes changed.
    void changed(const QByteArray& name);
    // Something happened to the folder itself (its attributes, or it went away), or events were
    // lost: only a new listing tells what it looks like now.
    void folderChanged();

private:
    void readEvents();

    int m_fd = -1;
    int m_watch = -1;
    QSocketNotifier* m_notifier = nullptr;
};
