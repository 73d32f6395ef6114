// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class FolderEntry;

// What a file operation may ask the user. The list uses message boxes; tests answer directly.
class ShellPrompts
{
public:
    enum class ConflictChoice { Replace, Skip, KeepBoth, Cancel };

    virtual ~ShellPrompts() = default;

    // An item of the same name as the incoming one already exists where it should go.
    virtual ConflictChoice resolveConflict(const FolderEntry& incoming,
                                           const FolderEntry& existing) = 0;
    // Asked once before the named items (paths as shown) go to the trash.
    virtual bool confirmTrash(const QStringList& paths) = 0;
    // Everything that went wrong in one operation, in one message.
    virtual void reportFailure(const QString& message) = 0;

    // A copy of `total` bytes starts; updates follow; returns false once the user cancels.
    virtual void beginProgress(const QString& title, qint64 total) = 0;
    virtual bool updateProgress(qint64 done) = 0;
    virtual void endProgress() = 0;
};
