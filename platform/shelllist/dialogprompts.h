// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shellprompts.h"

#include <QCoreApplication>
#include <QPointer>

class QProgressDialog;
class QWidget;

// The prompts as the user sees them: message boxes and a progress dialog that appears only
// for copies that take a while.
class DialogPrompts : public ShellPrompts
{
    Q_DECLARE_TR_FUNCTIONS(DialogPrompts)

public:
    explicit DialogPrompts(QWidget* parent);
    ~DialogPrompts() override;

    ConflictChoice resolveConflict(const FolderEntry& incoming,
                                   const FolderEntry& existing) override;
    bool confirmTrash(const QStringList& paths) override;
    void reportFailure(const QString& message) override;
    void beginProgress(const QString& title, qint64 total) override;
    bool updateProgress(qint64 done) override;
    void endProgress() override;

private:
    QWidget* m_parent;
    QPointer<QProgressDialog> m_progress;
    qint64 m_total = 0;
};
