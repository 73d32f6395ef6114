// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nativepath.h"

#include <QCoreApplication>
#include <QStringList>

class FolderEntry;
class ShellPrompts;

// Copy, move, rename and trash on real files without losing any: copies are written under a
// hidden name beside the target and renamed into place when complete, a replaced item is kept
// until its successor is in place, a move removes its source only after the copy succeeded.
// Each operation reports all of its failures in one message through the prompts. Items are
// reached by the bytes of their paths, so names that are not UTF-8 work like any other.
class FileOperations
{
    Q_DECLARE_TR_FUNCTIONS(FileOperations)

public:
    enum class Mode { Copy, Move };

    explicit FileOperations(ShellPrompts& prompts);

    // Copies or moves the items into the folder, asking on name conflicts. Returns the paths
    // of the items that arrived.
    QList<NativePath> transfer(const QList<NativePath>& sources, const NativePath& folder,
                               Mode mode);
    QStringList transfer(const QStringList& sources, const QString& folder, Mode mode);
    // Moves the items to the user's trash after a confirmation. Returns false when the user
    // declined or something could not be moved.
    bool moveToTrash(const QList<NativePath>& paths);
    bool moveToTrash(const QStringList& paths);
    // Gives the item a new name, as typed (stored in UTF-8), in its folder; never replaces an
    // existing item. Typing the name as shown changes nothing.
    bool rename(const NativePath& path, const QString& newName);
    bool rename(const QString& path, const QString& newName);

    // "name (2).ext", "name (3).ext", ...: the first that does not exist in the folder.
    static QByteArray freeName(const NativePath& folder, const QByteArray& name);
    static QString freeName(const QString& folder, const QString& name);

private:
    // What failed, so that each failure reads as a whole sentence in every language.
    enum class Action { Copy, Move, Replace, Rename, Trash };
    static Action actionOf(Mode mode);

    bool place(const FolderEntry& source, const NativePath& target, Mode mode, bool replace);
    // `relative` is the item's path below the one the learner chose.
    void copyTree(int fromDir, const QByteArray& fromName, int toDir, const QByteArray& toName,
                  const QByteArray& relative);
    void copyFile(int fromDir, const QByteArray& fromName, int toDir, const QByteArray& toName,
                  const QByteArray& relative);
    bool trashOne(const NativePath& path);
    void fail(const NativePath& path, Action action, const QString& reason);
    void reportFailures();

    ShellPrompts& m_prompts;
    QStringList m_failures;
    qint64 m_done = 0;
    bool m_cancelled = false;
};
