// SPDX-License-Identifier: GPL-3.0-or-later
#include "privatemounts.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

using namespace Qt::StringLiterals;

namespace {

QString systemText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString PrivateMounts::enter()
{
    // The process gets its own copy of the mount table; later mounts change only that copy.
    if (::unshare(CLONE_NEWNS) != 0)
        return u"no mount namespace of our own: "_s + systemText();
    // Making / recursively private keeps mounts made from here from propagating back to the parent
    // namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return u"mounts cannot be made private: "_s + systemText();
    return {};
}

QString PrivateMounts::mountTmpfs(const QString& folder, qint64 size)
{
    // e.g. size 1048576 gives "size=1048576,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0755";
    if (::mount("lumetra-test", QFile::encodeName(folder).constData(), "tmpfs", 0,
                options.constData()) != 0)
        return u"no tmpfs can be mounted: "_s + systemText();
    return {};
}

QString PrivateMounts::bindReadOnly(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // A folder bound onto itself, so it can then be remounted with flags of its own.
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return u"no bind mount can be made: "_s + systemText();
    // Read-only takes a second remount call on the bind, since flags given with the first bind
    // call are ignored by Linux.
    if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
        0) {
        const QString reason = u"a bind mount cannot be made read-only: "_s + systemText();
        ::umount2(path.constData(), MNT_DETACH);
        return reason;
    }
    return {};
}

// A lazy detach, so the unmount does not fail when the mount is still in use; errors are ignored.
void PrivateMounts::unmount(const QString& folder)
{
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}
