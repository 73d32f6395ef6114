// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shelllist/folderentry.h"
#include "platform/shelllist/shellprompts.h"

// Answers file-operation questions without dialogs and records what was asked.
class FakePrompts : public ShellPrompts
{
public:
    // Skip is what any conflict gets unless a test sets another choice.
    ConflictChoice answer = ConflictChoice::Skip;
    bool confirm = true;
    int cancelAtUpdate = -1; // the update that cancels, counted from 0; -1 never

    QStringList conflicts;
    QStringList confirmations;
    QStringList failures;
    int updates = 0;

    // Records the name of the entry already at the destination, not the incoming one, then hands
    // back the preset choice.
    ConflictChoice resolveConflict(const FolderEntry&, const FolderEntry& existing) override
    {
        conflicts << existing.fileName();
        return answer;
    }
    bool confirmTrash(const QStringList& paths) override
    {
        confirmations << paths;
        return confirm;
    }
    void reportFailure(const QString& message) override { failures << message; }
    // The count restarts with each progress run, so cancelAtUpdate counts within one operation.
    void beginProgress(const QString&, qint64) override { updates = 0; }
    // Compares before incrementing. With cancelAtUpdate = 1 the first call sees 0 and goes on, and
    // the second sees 1 and returns false. With -1 the count never matches.
    bool updateProgress(qint64) override { return updates++ != cancelAtUpdate; }
    void endProgress() override {}
};
