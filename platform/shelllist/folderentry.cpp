// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderentry.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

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

FolderEntry FolderEntry::read(const NativePath& path)
{
    FolderEntry entry;
    entry.m_path = path;
    entry.m_name = path.fileName();
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0)
        return entry;
    entry.m_exists = true;
    entry.m_link = S_ISLNK(st.st_mode);
    entry.m_targetExists = !entry.m_link || ::stat(path.c_str(), &st) == 0;
    entry.m_dir = entry.m_targetExists && S_ISDIR(st.st_mode);
    entry.m_file = entry.m_targetExists && S_ISREG(st.st_mode);
    // Only a file with an execute bit can be one for us; the others cost no further call.
    entry.m_executable =
        entry.m_file && (st.st_mode & 0111) != 0 && ::access(path.c_str(), X_OK) == 0;
    entry.m_size = entry.m_targetExists ? qint64(st.st_size) : 0;
    entry.m_mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    entry.m_permissions = permissionsOf(st.st_mode);
    entry.m_uid = st.st_uid;
    entry.m_gid = st.st_gid;
    return entry;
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

bool FolderEntry::sameState(const FolderEntry& other) const
{
    return m_dir == other.m_dir && m_link == other.m_link && m_size == other.m_size &&
           m_mtimeNs == other.m_mtimeNs && m_permissions == other.m_permissions &&
           m_targetExists == other.m_targetExists;
}
