// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nativepath.h"

#include <QDateTime>
#include <QFile>
#include <functional>

struct stat;

// One item of a folder as the list shows it: its path in bytes and its state, read by those
// bytes (QFileInfo cannot reach a name that is not UTF-8). Like QFileInfo, the type, size and
// time of a link are its target's, and isSymLink() tells that it is a link.
class FolderEntry
{
public:
    FolderEntry() = default;
    // The state now; exists() is false when nothing is at the path (a dangling link exists as
    // a link: isSymLink() with !targetExists()).
    static FolderEntry read(const NativePath& path);
    // The same for the entry `name` of the open folder `dirFd` (whose path is `folder`), which
    // spares the system walking the whole path again for every entry of a listing.
    static FolderEntry readAt(int dirFd, const NativePath& folder, const QByteArray& name);
    // An entry as a listing meets it: when the folder's own record tells a plain file or folder
    // (`type` is a dirent d_type), only that is known and the rest waits for complete(); for
    // anything else it is read at once.
    static FolderEntry listed(int dirFd, const NativePath& folder, const QByteArray& name,
                              unsigned char type);

    // False while only the kind is known (see listed()); every other attribute is then unset.
    bool isComplete() const { return m_complete; }
    // Reads what listed() left out.
    void complete();

    const NativePath& path() const { return m_path; }
    QString fileName() const { return m_name; }
    bool exists() const { return m_exists; }
    bool isSymLink() const { return m_link; }
    bool targetExists() const { return m_targetExists; }
    bool isDir() const { return m_dir; }
    bool isFile() const { return m_file; }
    bool isExecutable() const { return m_executable; }
    qint64 size() const { return m_size; }
    QDateTime lastModified() const { return QDateTime::fromMSecsSinceEpoch(m_mtimeNs / 1000000); }
    QFile::Permissions permissions() const { return m_permissions; }
    uint ownerId() const { return m_uid; }
    uint groupId() const { return m_gid; }
    QString owner() const;
    QString group() const;
    // Where a link points, as an absolute path (empty for anything else).
    NativePath symLinkTarget() const;
    // Whether the attributes the list shows are the same.
    bool sameState(const FolderEntry& other) const;

private:
    FolderEntry(const NativePath& folder, const QByteArray& name);
    void setState(const struct stat& st, const std::function<bool()>& canExecute);

    NativePath m_path;
    QString m_name;
    bool m_complete = true;
    bool m_exists = false;
    bool m_link = false;
    bool m_targetExists = false;
    bool m_dir = false;
    bool m_file = false;
    bool m_executable = false;
    qint64 m_size = 0;
    qint64 m_mtimeNs = 0;
    QFile::Permissions m_permissions;
    uint m_uid = 0;
    uint m_gid = 0;
};
