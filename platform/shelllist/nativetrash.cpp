// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativetrash.h"

#include "base/posixfile.h"
#include "localetext.h"
#include "scratchname.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names tried in one trash before it counts as full of this name.
constexpr int kMaxAttempts = 1000;
const QByteArray kInfoSuffix = QByteArrayLiteral(".trashinfo");

struct TrashError
{
    QString reason;
};

[[noreturn]] void failWith(int error)
{
    throw TrashError{LocaleText::systemError(error)};
}

struct stat statOf(const NativePath& path, bool follow)
{
    struct stat st
    {
    };
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        failWith(errno);
    return st;
}

// A folder of ours for the trash: made when missing, refused when it is anything else, a link
// or someone else's. Nothing is ever made in its place.
void ensurePrivateFolder(const NativePath& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw TrashError{
            QCoreApplication::translate("NativeTrash", "the trash “%1” cannot be made: %2")
                .arg(QDir::toNativeSeparators(path.displayPath()), LocaleText::systemError(errno))};
    const struct stat st = statOf(path, false);
    if (!S_ISDIR(st.st_mode))
        throw TrashError{
            QCoreApplication::translate("NativeTrash", "the trash “%1” is not a folder")
                .arg(QDir::toNativeSeparators(path.displayPath()))};
    if (st.st_uid != ::getuid())
        throw TrashError{
            QCoreApplication::translate("NativeTrash", "the trash “%1” belongs to another user")
                .arg(QDir::toNativeSeparators(path.displayPath()))};
}

// The trash folder (holding files/ and info/) for an item on the device.
NativePath placeFor(const NativePath& item, dev_t device)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (QDir::isRelativePath(dataHome))
        throw TrashError{
            QCoreApplication::translate("NativeTrash", "the home folder is not known")};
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
    for (int n = 1; n <= kMaxAttempts; ++n) {
        // The entry's name may be shorter than the item's, so that its info file's fits: the
        // info file records the whole original path.
        const QByteArray number = n == 1 ? QByteArray() : '.' + QByteArray::number(n);
        const QByteArray candidate =
            ScratchName::fitted(name, number.size() + kInfoSuffix.size()) + number;
        const NativePath infoPath = infos.child(candidate + kInfoSuffix);
        // The info file, made exclusively, reserves the name.
        Descriptor fd(::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!fd.isValid()) {
            if (errno == EEXIST)
                continue;
            throw TrashError{
                QCoreApplication::translate("NativeTrash", "the trash cannot be written: %1")
                    .arg(LocaleText::systemError(errno))};
        }
        const bool written =
            ::write(fd.get(), info.constData(), size_t(info.size())) == info.size();
        const int writeError = written ? 0 : errno ? errno : EIO;
        if (const int closeError = fd.close(); closeError || !written) {
            ::unlink(infoPath.c_str());
            throw TrashError{
                QCoreApplication::translate("NativeTrash", "the trash cannot be written: %1")
                    .arg(LocaleText::systemError(written ? closeError : writeError))};
        }
        const int error = RenameNoReplace(item.c_str(), files.child(candidate).c_str());
        if (error == 0)
            return;
        ::unlink(infoPath.c_str());
        if (error != EEXIST)
            failWith(error);
    }
    throw TrashError{
        QCoreApplication::translate("NativeTrash", "the trash holds too many items of this name")};
}

} // namespace

QString NativeTrash::moveToTrash(const NativePath& path)
{
    try {
        trash(path);
        return {};
    } catch (const TrashError& e) {
        return e.reason;
    }
}
