// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderentry.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Maps the nine rwx bits of a stat mode to Qt's flags, and each owner bit also sets its User flag.
// For example, 0640 gives ReadOwner, ReadUser, WriteOwner, WriteUser and ReadGroup. Setuid, sticky
// and file-type bits add nothing.
QFile::Permissions permissionsOf(mode_t mode)
{
    QFile::Permissions p;
    const std::pair<mode_t, QFile::Permissions> bits[] = {
        {S_IRUSR, QFile::ReadOwner | QFile::ReadUser},
        {S_IWUSR, QFile::WriteOwner | QFile::WriteUser},
        {S_IXUSR, QFile::ExeOwner | QFile::ExeUser},
        {S_IRGRP, QFile::ReadGroup},
        {S_IWGRP, QFile::WriteGroup},
        {S_IXGRP, QFile::ExeGroup},
        {S_IROTH, QFile::ReadOther},
        {S_IWOTH, QFile::WriteOther},
        {S_IXOTH, QFile::ExeOther},
    };
    for (const auto& [bit, flags] : bits) {
        if (mode & bit)
            p |= flags;
    }
    return p;
}

} // namespace

// The path is built from the raw bytes, while the shown name is decoded once here.
FolderEntry::FolderEntry(const NativePath& folder, const QByteArray& name)
    : m_path(folder.child(name)), m_name(NativePath::displayName(name))
{}

FolderEntry FolderEntry::read(const NativePath& path)
{
    FolderEntry entry;
    entry.m_path = path;
    entry.m_name = path.fileName();
    struct stat st
    {
    };
    // lstat examines the link itself, so a dangling link still exists. On failure, only the path
    // and name are set and every flag stays false.
    if (::lstat(path.c_str(), &st) != 0)
        return entry;
    entry.m_exists = true;
    entry.m_link = S_ISLNK(st.st_mode);
    // For a link, st is overwritten by the target's stat, so setState sees the target's type and
    // size. If the target is missing, setState reports neither folder nor file, and size 0.
    entry.m_targetExists = !entry.m_link || ::stat(path.c_str(), &st) == 0;
    entry.setState(st, [&path] { return ::access(path.c_str(), X_OK) == 0; });
    return entry;
}

FolderEntry FolderEntry::readAt(int dirFd, const NativePath& folder, const QByteArray& name)
{
    FolderEntry entry(folder, name);
    struct stat st
    {
    };
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return entry;
    entry.m_exists = true;
    entry.m_link = S_ISLNK(st.st_mode);
    // Flag 0 follows the link, as stat does at the other call.
    entry.m_targetExists = !entry.m_link || ::fstatat(dirFd, name.constData(), &st, 0) == 0;
    entry.setState(st, [&] { return ::faccessat(dirFd, name.constData(), X_OK, 0) == 0; });
    return entry;
}

FolderEntry FolderEntry::listed(int dirFd, const NativePath& folder, const QByteArray& name,
                                unsigned char type)
{
    // Any other d_type, such as a link or DT_UNKNOWN, cannot tell the kind that the order needs,
    // so that entry is read in full at once.
    if (type != DT_DIR && type != DT_REG)
        return readAt(dirFd, folder, name);
    FolderEntry entry(folder, name);
    // Size, time, permissions and owner keep their defaults until complete() is called.
    entry.m_complete = false;
    entry.m_exists = true;
    entry.m_targetExists = true;
    entry.m_dir = type == DT_DIR;
    entry.m_file = type == DT_REG;
    return entry;
}

void FolderEntry::complete()
{
    if (m_complete)
        return;
    // read() resets every field, including m_complete to true, so later calls return at once. Only
    // the earlier name is carried over.
    const QString name = m_name; // already decoded once
    *this = read(m_path);
    m_name = name;
}

void FolderEntry::setState(const struct stat& st, const std::function<bool()>& canExecute)
{
    m_dir = m_targetExists && S_ISDIR(st.st_mode);
    m_file = m_targetExists && S_ISREG(st.st_mode);
    // Only a file with an execute bit can be one for us; the others cost no further call.
    m_executable = m_file && (st.st_mode & 0111) != 0 && canExecute();
    m_size = m_targetExists ? qint64(st.st_size) : 0;
    // Nanoseconds since the epoch. For example, 1.5 s gives 1500000000, and lastModified() divides
    // by 1000000 to get 1500 ms.
    m_mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    m_permissions = permissionsOf(st.st_mode);
    m_uid = st.st_uid;
    m_gid = st.st_gid;
}

QString FolderEntry::owner() const
{
    const passwd* user = ::getpwuid(m_uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(m_uid);
}

QString FolderEntry::group() const
{
    const ::group* g = ::getgrgid(m_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(m_gid);
}

NativePath FolderEntry::symLinkTarget() const
{
    // A result that fills the buffer may be cut off, so the buffer doubles from 4096 bytes until
    // one fits. readlink adds no NUL, so n is the length. A relative target "../x" of the link
    // /a/b/l becomes /a/b/../x before cleaning.
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = ::readlink(m_path.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (size_t(n) < buffer.size()) {
            const QByteArray target(buffer.data(), n);
            return NativePath(target.startsWith('/') ? target
                                                     : m_path.parent().bytes() + '/' + target)
                .cleaned();
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Name, owner, group and executability are not compared.
bool FolderEntry::sameState(const FolderEntry& other) const
{
    // What is not known yet cannot be told the same.
    return m_complete && other.m_complete && m_dir == other.m_dir && m_link == other.m_link &&
           m_size == other.m_size && m_mtimeNs == other.m_mtimeNs &&
           m_permissions == other.m_permissions && m_targetExists == other.m_targetExists;
}
