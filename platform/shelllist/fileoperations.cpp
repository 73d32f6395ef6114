// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileoperations.h"

#include "base/posixfile.h"
#include "folderentry.h"
#include "localetext.h"
#include "nativetrash.h"
#include "nativetree.h"
#include "scratchname.h"
#include "shellprompts.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Thrown while copying a tree; the item's placement is undone where it is caught. The path is
// relative to the item the learner chose, which the message names.
struct TransferError
{
    // The failing item's path below the copied one; empty when it is the copied item itself.
    QByteArray relative;
    QString reason;
};
// Thrown when the progress prompt reports a cancel, to unwind the whole copy.
struct Cancelled
{
};

// lstat looks at a link itself, so even a dangling link occupies its name.
bool occupied(const NativePath& path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0;
}

// Renames without ever replacing what is at `to`; returns 0 or the errno.
int renameNoReplace(const NativePath& from, const NativePath& to)
{
    return RenameNoReplace(from.c_str(), to.c_str());
}

Descriptor openFolder(const NativePath& path)
{
    // Later calls work relative to this descriptor. O_DIRECTORY makes the open fail for anything
    // that is not a folder.
    return Descriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Removes the item with all it holds; 0 or the errno.
int removeAll(const NativePath& path)
{
    // Removal goes through the parent's descriptor. If the parent cannot be opened, the errno from
    // open is returned.
    const Descriptor folder = openFolder(path.parent());
    return folder.isValid() ? NativeTree::removeAt(folder.get(), path.nameBytes()) : errno;
}

// The folder's path with every link resolved; empty when it cannot be resolved.
NativePath canonical(const NativePath& path)
{
    // With a null buffer, realpath allocates the result, which is freed once copied into a
    // NativePath.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    NativePath result{QByteArray(resolved)};
    std::free(resolved);
    return result;
}

bool isWithin(const NativePath& path, const NativePath& folder)
{
    const QByteArray& p = path.bytes();
    const QByteArray& f = folder.bytes();
    // A path is within a folder when it is the folder itself or starts with the folder and a
    // slash: "/a/b/c" is within "/a/b", but "/a/bc" is not.
    return p == f || p.startsWith(f.endsWith('/') ? f : f + '/');
}

qint64 treeSize(const NativePath& path)
{
    const Descriptor folder = openFolder(path.parent());
    // A parent that cannot be opened counts as size zero; the total only scales the progress.
    return folder.isValid() ? NativeTree::sizeAt(folder.get(), path.nameBytes()) : 0;
}

QByteArray below(const QByteArray& relative, const QByteArray& name)
{
    // Builds the path named in messages: "" with "x" gives "x", and "d" with "x" gives "d/x".
    return relative.isEmpty() ? name : relative + '/' + name;
}

} // namespace

// Copy and Move come from the mode; Replace, Rename and Trash are chosen by their callers.
FileOperations::Action FileOperations::actionOf(Mode mode)
{
    return mode == Mode::Copy ? Action::Copy : Action::Move;
}

FileOperations::FileOperations(ShellPrompts& prompts) : m_prompts(prompts) {}

QStringList FileOperations::transfer(const QStringList& sources, const QString& folder, Mode mode)
{
    return displayPaths(
        transfer(NativePath::fromStrings(sources), NativePath::fromString(folder), mode));
}

QList<NativePath> FileOperations::transfer(const QList<NativePath>& sources,
                                           const NativePath& folder, Mode mode)
{
    // State is reset for each call. m_done adds up the bytes of all sources, so progress runs
    // across the whole batch.
    m_failures.clear();
    m_done = 0;
    m_cancelled = false;
    const Action verb = actionOf(mode);
    // The destination is resolved through links so that the same-folder and self-containment
    // checks below compare canonical paths.
    const NativePath destPath = canonical(folder);
    if (destPath.isEmpty() || !FolderEntry::read(destPath).isDir()) {
        fail(folder, verb, tr("the folder does not exist"));
        reportFailures();
        return {};
    }
    ScratchName::sweep(destPath);

    qint64 total = 0;
    // Sizes are summed before any work so the progress has its total: items of 10 and 30 bytes
    // give 40.
    for (const NativePath& path : sources)
        total += treeSize(path.cleaned());
    m_prompts.beginProgress(mode == Mode::Copy ? tr("Copying") : tr("Moving"), total);

    QList<NativePath> arrived;
    for (const NativePath& path : sources) {
        // A cancel from the conflict prompt or from progress stops before the next item; items
        // already placed stay where they are.
        if (m_cancelled)
            break;
        const FolderEntry source = FolderEntry::read(path.cleaned());
        if (!source.exists()) {
            fail(path, verb, tr("it no longer exists"));
            continue;
        }
        // A folder put into itself or into one of its subfolders would copy into its own copy. A
        // link is exempt because it is copied as a link.
        if (source.isDir() && !source.isSymLink() && isWithin(destPath, canonical(source.path()))) {
            fail(path, verb, tr("a folder cannot be put into itself"));
            continue;
        }
        const QByteArray name = source.path().nameBytes();
        // Comparing canonical parents catches the same folder reached by another path.
        const bool sameFolder = canonical(source.path().parent()) == destPath;
        // Moving an item into the folder it already lies in changes nothing, and the item is still
        // reported as arrived.
        if (sameFolder && mode == Mode::Move) {
            arrived << source.path();
            continue;
        }
        NativePath target = destPath.child(name);
        bool replace = false;
        if (sameFolder) {
            // A copy within the same folder never asks; it takes the next free name, such as "a
            // (2).txt".
            target = destPath.child(freeName(destPath, name));
        } else if (occupied(target)) {
            switch (m_prompts.resolveConflict(source, FolderEntry::read(target))) {
            case ShellPrompts::ConflictChoice::Skip:
                continue;
            case ShellPrompts::ConflictChoice::Cancel:
                // The continue then reaches the m_cancelled check, which leaves the loop.
                m_cancelled = true;
                continue;
            case ShellPrompts::ConflictChoice::KeepBoth:
                target = destPath.child(freeName(destPath, name));
                break;
            case ShellPrompts::ConflictChoice::Replace:
                replace = true;
                break;
            }
        }
        // Replacing a folder that holds the source would move the source aside together with that
        // folder.
        if (replace && isWithin(source.path(), target)) {
            fail(path, verb, tr("it cannot replace the folder that holds it"));
            continue;
        }
        if (place(source, target, mode, replace))
            arrived << target;
    }
    m_prompts.endProgress();
    reportFailures();
    return arrived;
}

bool FileOperations::place(const FolderEntry& source, const NativePath& target, Mode mode,
                           bool replace)
{
    const Action verb = actionOf(mode);
    const NativePath folder = target.parent();
    const QByteArray name = target.nameBytes();
    // The size is measured before anything moves, so a move done by rename, which copies no bytes,
    // still advances the progress.
    const qint64 size = treeSize(source.path());

    // What is replaced stays aside until its successor is in place.
    NativePath aside;
    if (replace) {
        // The old item moves to a scratch name beside it; an empty scratch name is treated as
        // EEXIST.
        aside = ScratchName::beside(folder, name, "old");
        const int error = aside.isEmpty() ? EEXIST : renameNoReplace(target, aside);
        if (error) {
            fail(target, Action::Replace, LocaleText::systemError(error));
            return false;
        }
    }
    // Puts the replaced item back under its name; every failure after the move aside calls it.
    const auto undo = [&] {
        if (!aside.isEmpty())
            renameNoReplace(aside, target);
    };

    // Starting at EXDEV makes a copy take the same branch as a move across filesystems, where
    // rename reports EXDEV.
    int moveError = EXDEV;
    if (mode == Mode::Move)
        moveError = renameNoReplace(source.path(), target);
    if (moveError == 0) {
        m_done += size;
        m_prompts.updateProgress(m_done);
    } else if (moveError != EXDEV) {
        // A rename error other than EXDEV is final: the replaced item returns and nothing is
        // copied.
        undo();
        fail(source.path(), verb, LocaleText::systemError(moveError));
        return false;
    } else {
        // Written under a hidden name and renamed into place when complete; relative to the
        // open folders, so that no path in the tree is too long to reach.
        const NativePath partial = ScratchName::beside(folder, name, "part");
        // Both folders stay open for the whole copy, which reaches every item by name relative to
        // them.
        const Descriptor from = openFolder(source.path().parent());
        const Descriptor to = openFolder(folder);
        const QByteArray partialName = partial.nameBytes();
        try {
            if (partial.isEmpty())
                throw TransferError{{}, LocaleText::systemError(EEXIST)};
            if (!from.isValid())
                throw TransferError{{}, LocaleText::systemError(errno)};
            if (!to.isValid())
                throw TransferError{{}, LocaleText::systemError(errno)};
            // The top call has an empty relative path, so its errors name the source item itself.
            copyTree(from.get(), source.path().nameBytes(), to.get(), partialName, {});
        } catch (const TransferError& e) {
            // The partial copy is removed first, then the replaced item goes back.
            if (!partial.isEmpty() && to.isValid())
                NativeTree::removeAt(to.get(), partialName);
            undo();
            fail(e.relative.isEmpty() ? source.path() : source.path().child(e.relative), verb,
                 e.reason);
            return false;
        } catch (const Cancelled&) {
            // A cancel discards the partial copy and restores the replaced item without a failure
            // message.
            NativeTree::removeAt(to.get(), partialName);
            undo();
            m_cancelled = true;
            return false;
        }
        // The rename fails if something took the name during the copy; the finished copy is then
        // discarded instead of overwriting it.
        if (const int error = renameNoReplace(partial, target)) {
            NativeTree::removeAt(to.get(), partialName);
            undo();
            fail(target, verb, LocaleText::systemError(error));
            return false;
        }
        // A move removes its source only once the copy is in place; if that removal fails, both
        // items exist and the user is told.
        if (mode == Mode::Move && NativeTree::removeAt(from.get(), source.path().nameBytes()))
            fail(source.path(), verb, tr("it was copied, but the original could not be removed"));
    }
    // Only now, with the successor in place, is the replaced item deleted.
    if (!aside.isEmpty() && removeAll(aside))
        fail(target, Action::Replace, tr("the replaced item could not be removed"));
    return true;
}

void FileOperations::copyTree(int fromDir, const QByteArray& fromName, int toDir,
                              const QByteArray& toName, const QByteArray& relative)
{
    struct stat st
    {
    };
    // The stat does not follow links, so a link is copied as a link.
    if (::fstatat(fromDir, fromName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        throw TransferError{relative, LocaleText::systemError(errno)};
    if (S_ISLNK(st.st_mode)) {
        // A buffer one byte longer than st_size detects a target that grew since the stat: a full
        // buffer means the length changed.
        QByteArray link(qsizetype(st.st_size) + 1, Qt::Uninitialized);
        const ssize_t length =
            ::readlinkat(fromDir, fromName.constData(), link.data(), size_t(link.size()));
        if (length < 0)
            throw TransferError{relative, LocaleText::systemError(errno)};
        if (length >= link.size())
            throw TransferError{relative, LocaleText::systemError(EAGAIN)}; // it changed meanwhile
        link.truncate(length);
        if (::symlinkat(link.constData(), toDir, toName.constData()) != 0)
            throw TransferError{relative, LocaleText::systemError(errno)};
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        // O_NOFOLLOW refuses a folder that was swapped for a link after the stat.
        const Descriptor from(::openat(fromDir, fromName.constData(),
                                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!from.isValid())
            throw TransferError{relative, LocaleText::systemError(errno)};
        // The folder is created owner-only while it is filled; its own mode is applied after its
        // contents.
        if (::mkdirat(toDir, toName.constData(), 0700) != 0)
            throw TransferError{relative, LocaleText::systemError(errno)};
        const Descriptor to(
            ::openat(toDir, toName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!to.isValid())
            throw TransferError{relative, LocaleText::systemError(errno)};
        // An unreadable folder would otherwise be copied as an empty one.
        int unreadable = 0;
        const QList<QByteArray> names = NativeTree::namesAt(from.get(), &unreadable);
        if (unreadable)
            throw TransferError{relative, LocaleText::systemError(unreadable)};
        // Each entry recurses with its relative path extended, such as "docs/a.txt". The source
        // mode is set only afterwards, so a read-only folder can still receive its entries.
        for (const QByteArray& name : names)
            copyTree(from.get(), name, to.get(), name, below(relative, name));
        ::fchmod(to.get(), st.st_mode & 0777);
        return;
    }
    // Devices, sockets and pipes are refused.
    if (!S_ISREG(st.st_mode))
        throw TransferError{relative, tr("it is a special file that cannot be copied")};
    copyFile(fromDir, fromName, toDir, toName, relative);
}

void FileOperations::copyFile(int fromDir, const QByteArray& fromName, int toDir,
                              const QByteArray& toName, const QByteArray& relative)
{
    // Never wait on what only looks like a file by the time it is opened.
    const RegularFile opened =
        OpenRegularFile(fromDir, fromName.constData(), O_RDONLY | O_NOFOLLOW);
    // opened.error is an errno. An error of zero with no descriptor means the item was not a
    // regular file.
    if (opened.error != 0)
        throw TransferError{relative, LocaleText::systemError(opened.error)};
    if (!opened.file.isValid())
        throw TransferError{relative, tr("it is a special file that cannot be copied")};
    const Descriptor& in = opened.file;
    const struct stat& st = opened.info;
    // O_EXCL never opens an existing item. The file stays owner-only until the source mode is
    // applied.
    Descriptor out(
        ::openat(toDir, toName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.isValid())
        throw TransferError{relative, LocaleText::systemError(errno)};
    // The data moves in 1 MiB chunks; after each chunk the progress is updated and a cancel is
    // checked.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw TransferError{relative, LocaleText::systemError(errno)};
        if (n == 0)
            break;
        // A write may be short, so the chunk is written until all n bytes are out, retrying on
        // EINTR.
        for (ssize_t written = 0; written < n;) {
            const ssize_t w = ::write(out.get(), buffer.constData() + written, size_t(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                throw TransferError{relative, LocaleText::systemError(errno)};
            written += w;
        }
        m_done += n;
        if (!m_prompts.updateProgress(m_done))
            throw Cancelled{};
    }
    // After the last write, which would set the time again.
    ::fchmod(out.get(), st.st_mode & 0777);
    // The access time is left as it is; only the modification time is taken from the source.
    const timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    ::futimens(out.get(), times);
    // A close error is thrown like any write error, so the caller discards the copy.
    if (const int error = out.close())
        throw TransferError{relative, LocaleText::systemError(error)};
}

bool FileOperations::moveToTrash(const QStringList& paths)
{
    return moveToTrash(NativePath::fromStrings(paths));
}

bool FileOperations::moveToTrash(const QList<NativePath>& paths)
{
    m_failures.clear();
    // Nothing is trashed when the list is empty or the user declines; both cases return false.
    if (paths.isEmpty() || !m_prompts.confirmTrash(displayPaths(paths)))
        return false;
    // Every item is tried even after a failure, and all failures are gathered into one message.
    for (const NativePath& path : paths)
        trashOne(path);
    reportFailures();
    return m_failures.isEmpty();
}

bool FileOperations::trashOne(const NativePath& path)
{
    const QString error = NativeTrash::moveToTrash(path);
    if (!error.isEmpty())
        fail(path, Action::Trash, error);
    return error.isEmpty();
}

bool FileOperations::rename(const QString& path, const QString& newName)
{
    return rename(NativePath::fromString(path), newName);
}

bool FileOperations::rename(const NativePath& path, const QString& newName)
{
    m_failures.clear();
    // Surrounding spaces are dropped: "  a.txt " becomes "a.txt".
    const QString name = newName.trimmed();
    // An unchanged name succeeds without touching the disk.
    if (name == path.fileName())
        return true;
    QString reason;
    // The checks run in order and stop at the first reason; a NUL character is refused along with
    // "/". EEXIST gets its own message because the rename never replaces an item of that name.
    if (name.isEmpty())
        reason = tr("a name cannot be empty");
    else if (name.contains(u'/') || name.contains(QChar()))
        reason = tr("a name cannot contain “/”");
    else if (name == u"."_s || name == u".."_s)
        reason = tr("“%1” cannot be used as a name").arg(name);
    else if (const int error = renameNoReplace(path, path.parent().child(name.toUtf8())))
        reason = error == EEXIST ? tr("an item named “%1” already exists").arg(name)
                                 : LocaleText::systemError(error);
    if (!reason.isEmpty())
        fail(path, Action::Rename, reason);
    // When there is no reason, no failures are recorded and nothing is shown.
    reportFailures();
    return reason.isEmpty();
}

QString FileOperations::freeName(const QString& folder, const QString& name)
{
    return NativePath::displayName(
        freeName(NativePath::fromString(folder), QFile::encodeName(name)));
}

QByteArray FileOperations::freeName(const NativePath& folder, const QByteArray& name)
{
    // The extension is found in the name as shown; its bytes are the name's last ones.
    const QString shown = NativePath::displayName(name);
    QString suffix;
    // Folders keep no extension: a folder "photos.old" gives "photos.old (2)".
    if (!FolderEntry::read(folder.child(name)).isDir()) {
        // The MIME database knows multi-part suffixes such as "tar.gz". Otherwise the part after
        // the last dot is used, but a single leading dot, as in ".bashrc", marks no extension.
        suffix = QMimeDatabase().suffixForFileName(shown);
        if (suffix.isEmpty() && shown.lastIndexOf(u'.') > 0)
            suffix = shown.mid(shown.lastIndexOf(u'.') + 1);
    }
    const QByteArray tail = suffix.isEmpty() ? QByteArray() : '.' + suffix.toUtf8();
    // The suffix is encoded as UTF-8 and kept only if the raw name really ends in those bytes;
    // otherwise the whole name is the stem.
    const bool tailIsBytes = !tail.isEmpty() && name.endsWith(tail);
    const QByteArray stem = tailIsBytes ? name.chopped(tail.size()) : name;
    const QByteArray kept = tailIsBytes ? tail : QByteArray();
    // Counting starts at 2: "report.pdf" tries "report (2).pdf", then "report (3).pdf", until a
    // name is free.
    for (int n = 2;; ++n) {
        // A name near the limit gives up the end of its stem for the number.
        const QByteArray number = " (" + QByteArray::number(n) + ')';
        const QByteArray candidate =
            ScratchName::fitted(stem, number.size() + kept.size()) + number + kept;
        if (!occupied(folder.child(candidate)))
            return candidate;
    }
}

void FileOperations::fail(const NativePath& path, Action action, const QString& reason)
{
    const QString shown = QDir::toNativeSeparators(path.displayPath());
    QString text;
    switch (action) {
    case Action::Copy:
        text = tr("Could not copy “%1”: %2.");
        break;
    case Action::Move:
        text = tr("Could not move “%1”: %2.");
        break;
    case Action::Replace:
        text = tr("Could not replace “%1”: %2.");
        break;
    case Action::Rename:
        text = tr("Could not rename “%1”: %2.");
        break;
    case Action::Trash:
        text = tr("Could not move “%1” to the trash: %2.");
        break;
    }
    // Each failure adds one line, and each sentence template stays whole for translation.
    m_failures << text.arg(shown, reason);
}

void FileOperations::reportFailures()
{
    // All failures of one operation go out in a single prompt, one per line.
    if (!m_failures.isEmpty())
        m_prompts.reportFailure(m_failures.join(u'\n'));
}
