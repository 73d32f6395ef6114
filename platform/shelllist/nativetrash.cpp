// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativetrash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TrashError
{
    int error;
};

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

struct stat statOf(const NativePath& path, bool follow)
{
    struct stat st
    {
    };
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        throw TrashError{errno};
    return st;
}

// A folder of ours for the trash: made when missing, refused when it is a link or someone
// else's.
void ensurePrivateFolder(const NativePath& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw TrashError{errno};
    const struct stat st = statOf(path, false);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw TrashError{EPERM};
}

// The trash folder (holding files/ and info/) for an item on the device.
NativePath placeFor(const NativePath& item, dev_t device)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(dataHome);
    const NativePath home = NativePath::fromString(dataHome);
    struct stat st
    {
    };
    if (::stat(home.c_str(), &st) == 0 && st.st_dev == device) {
        const NativePath folder = home.child("Trash");
        ensurePrivateFolder(folder);
        return folder;
    }
    // The top of the item's file system: the last folder upwards on the same device.
    NativePath top = item.parent();
    while (top.bytes() != "/" && statOf(top.parent(), true).st_dev == device)
        top = top.parent();
    const QByteArray uid = QByteArray::number(::getuid());
    const NativePath shared = top.child(".Trash");
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const NativePath folder = shared.child(uid);
        try {
            ensurePrivateFolder(folder);
            return folder;
        } catch (const TrashError&) {
            // The shared trash is not usable for us: the trash of our own below.
        }
    }
    const NativePath own = top.child(".Trash-" + uid);
    ensurePrivateFolder(own);
    return own;
}

void trash(const NativePath& item)
{
    const struct stat st = statOf(item, false);
    const NativePath place = placeFor(item, st.st_dev);
    const NativePath files = place.child("files");
    const NativePath infos = place.child("info");
    ensurePrivateFolder(files);
    ensurePrivateFolder(infos);

    // The absolute path in every trash, as Qt records the items it trashes itself.
    const QByteArray info =
        "[Trash Info]\nPath=" + item.bytes().toPercentEncoding("/") +
        "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + '\n';
    const QByteArray name = item.nameBytes();
    for (int n = 1;; ++n) {
        const QByteArray candidate = n == 1 ? name : name + '.' + QByteArray::number(n);
        const NativePath infoPath = infos.child(candidate + ".trashinfo");
        // The info file, made exclusively, reserves the name.
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            throw TrashError{errno};
        }
        const bool written = ::write(fd, info.constData(), size_t(info.size())) == info.size();
        const int writeError = errno;
        if (::close(fd) != 0 || !written) {
            ::unlink(infoPath.c_str());
            throw TrashError{written ? EIO : writeError};
        }
        const NativePath target = files.child(candidate);
        int error = 0;
        if (::renameat2(AT_FDCWD, item.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
            error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // A file system without the flag: check, then rename.
            struct stat existing
            {
            };
            error = ::lstat(target.c_str(), &existing) == 0          ? EEXIST
                    : std::rename(item.c_str(), target.c_str()) == 0 ? 0
                                                                     : errno;
        }
        if (error == 0)
            return;
        ::unlink(infoPath.c_str());
        if (error != EEXIST)
            throw TrashError{error};
    }
}

} // namespace

QString NativeTrash::moveToTrash(const NativePath& path)
{
    try {
        trash(path);
        return {};
    } catch (const TrashError& e) {
        return systemText(e.error);
    }
}
