// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativetree.h"

#include "base/descriptor.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct DirCloser
{
    // Closing the stream also closes the descriptor fdopendir took over.
    void operator()(DIR* dir) const { ::closedir(dir); }
};

Descriptor openFolderAt(int dirFd, const QByteArray& name)
{
    // O_NOFOLLOW makes a link fail to open instead of leading elsewhere; O_DIRECTORY refuses
    // anything but a folder.
    return Descriptor(
        ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

} // namespace

QList<QByteArray> NativeTree::namesAt(int dirFd, int* error)
{
    QList<QByteArray> result;
    // The stream takes its own descriptor and reads from the start.
    const int own = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::unique_ptr<DIR, DirCloser> dir(own < 0 ? nullptr : ::fdopendir(own));
    if (!dir) {
        if (error)
            *error = errno;
        // fdopendir failed after the open succeeded, so the descriptor is still ours to close.
        if (own >= 0)
            ::close(own);
        return result;
    }
    for (;;) {
        // Cleared before each call: a null entry with errno still 0 is the end, with errno set it
        // is a read error.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry)
            break;
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            result << name;
    }
    if (error)
        *error = errno;
    // A read error discards the names read before it.
    return errno == 0 ? result : QList<QByteArray>();
}

qint64 NativeTree::sizeAt(int dirFd, const QByteArray& name)
{
    struct stat st
    {
    };
    // Measured without following links, so a link counts as 0.
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    if (S_ISREG(st.st_mode))
        return st.st_size;
    if (!S_ISDIR(st.st_mode))
        return 0;
    const Descriptor folder = openFolderAt(dirFd, name);
    qint64 size = 0;
    // A folder that cannot be opened adds 0. The recursion goes as deep as the tree does.
    if (folder.isValid()) {
        for (const QByteArray& child : namesAt(folder.get()))
            size += sizeAt(folder.get(), child);
    }
    return size;
}

int NativeTree::removeAt(int dirFd, const QByteArray& name)
{
    // Already gone counts as removed. Unlinking a folder this way fails with EISDIR, which leads
    // to the tree removal below.
    if (::unlinkat(dirFd, name.constData(), 0) == 0 || errno == ENOENT)
        return 0;
    if (errno != EISDIR)
        return errno;
    const Descriptor folder = openFolderAt(dirFd, name);
    if (!folder.isValid())
        return errno;
    int error = 0;
    // A listing error is kept as the first failure, yet the names that were read are still
    // removed.
    const QList<QByteArray> children = namesAt(folder.get(), &error);
    for (const QByteArray& child : children) {
        // A failing child does not stop the others; only the first errno is kept.
        if (const int childError = removeAt(folder.get(), child); childError && !error)
            error = childError;
    }
    // After a child failed, this usually fails too, but the earlier errno is the one returned.
    if (::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) != 0 && !error)
        error = errno;
    return error;
}
