// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileoperations.h"

#include "folderlisting.h"
#include "shellprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

// Thrown while copying a tree; the item's placement is undone where it is caught.
struct TransferError
{
    QString path;
    QString reason;
};
struct Cancelled
{
};

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool occupied(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Renames without ever replacing what is at `to`; returns 0 or the errno.
int renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: check, then rename.
    if (occupied(to))
        return EEXIST;
    return std::rename(a.constData(), b.constData()) == 0 ? 0 : errno;
}

bool removeAll(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// A hidden, unused name beside `name` for work in progress.
QString scratchName(const QString& folder, const QString& name, const QString& tag)
{
    QString candidate = folder + u"/."_s + name + u'.' + tag;
    for (int n = 2; occupied(candidate); ++n)
        candidate = folder + u"/."_s + name + u'.' + tag + QString::number(n);
    return candidate;
}

bool isWithin(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

qint64 treeSize(const QFileInfo& info)
{
    if (info.isSymLink())
        return 0;
    if (!info.isDir())
        return info.size();
    qint64 size = 0;
    const QDir dir(info.filePath());
    for (const QFileInfo& child :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        size += treeSize(child);
    return size;
}

} // namespace

FileOperations::Action FileOperations::actionOf(Mode mode)
{
    return mode == Mode::Copy ? Action::Copy : Action::Move;
}

FileOperations::FileOperations(ShellPrompts& prompts) : m_prompts(prompts) {}

QStringList FileOperations::transfer(const QStringList& sources, const QString& folder, Mode mode)
{
    m_failures.clear();
    m_done = 0;
    m_cancelled = false;
    const Action verb = actionOf(mode);
    const QFileInfo destination(folder);
    if (!destination.isDir()) {
        fail(folder, verb, tr("the folder does not exist"));
        reportFailures();
        return {};
    }
    const QString destPath = destination.canonicalFilePath();

    qint64 total = 0;
    for (const QString& path : sources)
        total += treeSize(QFileInfo(path));
    m_prompts.beginProgress(mode == Mode::Copy ? tr("Copying") : tr("Moving"), total);

    QStringList arrived;
    for (const QString& path : sources) {
        if (m_cancelled)
            break;
        const QFileInfo source(QFileInfo(path).absoluteFilePath());
        if (!occupied(source.filePath())) {
            fail(path, verb, tr("it no longer exists"));
            continue;
        }
        if (source.isDir() && !source.isSymLink() &&
            isWithin(destPath, source.canonicalFilePath())) {
            fail(path, verb, tr("a folder cannot be put into itself"));
            continue;
        }
        const bool sameFolder = QFileInfo(source.absolutePath()).canonicalFilePath() == destPath;
        if (sameFolder && mode == Mode::Move) {
            arrived << source.filePath();
            continue;
        }
        QString target = destPath + u'/' + source.fileName();
        bool replace = false;
        if (sameFolder) {
            target = destPath + u'/' + freeName(destPath, source.fileName());
        } else if (occupied(target)) {
            switch (m_prompts.resolveConflict(source, QFileInfo(target))) {
            case ShellPrompts::ConflictChoice::Skip:
                continue;
            case ShellPrompts::ConflictChoice::Cancel:
                m_cancelled = true;
                continue;
            case ShellPrompts::ConflictChoice::KeepBoth:
                target = destPath + u'/' + freeName(destPath, source.fileName());
                break;
            case ShellPrompts::ConflictChoice::Replace:
                replace = true;
                break;
            }
        }
        if (replace && isWithin(source.filePath(), target)) {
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

bool FileOperations::place(const QFileInfo& source, const QString& target, Mode mode, bool replace)
{
    const Action verb = actionOf(mode);
    const QString folder = QFileInfo(target).absolutePath();
    const QString name = QFileInfo(target).fileName();
    const qint64 size = treeSize(source);

    // What is replaced stays aside until its successor is in place.
    QString aside;
    if (replace) {
        aside = scratchName(folder, name, u"old"_s);
        if (const int error = renameNoReplace(target, aside)) {
            fail(target, Action::Replace, systemText(error));
            return false;
        }
    }
    const auto undo = [&] {
        if (!aside.isEmpty())
            renameNoReplace(aside, target);
    };

    int moveError = EXDEV;
    if (mode == Mode::Move)
        moveError = renameNoReplace(source.filePath(), target);
    if (moveError == 0) {
        m_done += size;
        m_prompts.updateProgress(m_done);
    } else if (moveError != EXDEV) {
        undo();
        fail(source.filePath(), verb, systemText(moveError));
        return false;
    } else {
        const QString partial = scratchName(folder, name, u"part"_s);
        try {
            copyTree(source, partial);
        } catch (const TransferError& e) {
            removeAll(partial);
            undo();
            fail(e.path, verb, e.reason);
            return false;
        } catch (const Cancelled&) {
            removeAll(partial);
            undo();
            m_cancelled = true;
            return false;
        }
        if (const int error = renameNoReplace(partial, target)) {
            removeAll(partial);
            undo();
            fail(target, verb, systemText(error));
            return false;
        }
        if (mode == Mode::Move && !removeAll(source.filePath()))
            fail(source.filePath(), verb,
                 tr("it was copied, but the original could not be removed"));
    }
    if (!aside.isEmpty() && !removeAll(aside))
        fail(aside, Action::Replace, tr("the replaced item could not be removed"));
    return true;
}

void FileOperations::copyTree(const QFileInfo& source, const QString& target)
{
    std::error_code error;
    if (source.isSymLink()) {
        const auto link = std::filesystem::read_symlink(fsPath(source.filePath()), error);
        if (!error)
            std::filesystem::create_symlink(link, fsPath(target), error);
        if (error)
            throw TransferError{source.filePath(), QString::fromLocal8Bit(error.message())};
        return;
    }
    if (source.isDir()) {
        std::filesystem::create_directory(fsPath(target), error);
        if (error)
            throw TransferError{target, QString::fromLocal8Bit(error.message())};
        // An unreadable folder would otherwise be copied as an empty one.
        if (const QString unreadable = FolderListing::readError(source.filePath());
            !unreadable.isEmpty())
            throw TransferError{source.filePath(), unreadable};
        const QDir dir(source.filePath());
        for (const QFileInfo& child : dir.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::System | QDir::NoDotAndDotDot))
            copyTree(child, target + u'/' + child.fileName());
        QFile::setPermissions(target, source.permissions());
        return;
    }
    if (!source.isFile())
        throw TransferError{source.filePath(), tr("it is a special file that cannot be copied")};
    copyFile(source, target);
}

void FileOperations::copyFile(const QFileInfo& source, const QString& target)
{
    QFile in(source.filePath());
    if (!in.open(QIODevice::ReadOnly))
        throw TransferError{source.filePath(), in.errorString()};
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw TransferError{target, out.errorString()};
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            throw TransferError{source.filePath(), in.errorString()};
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            throw TransferError{target, out.errorString()};
        m_done += n;
        if (!m_prompts.updateProgress(m_done))
            throw Cancelled{};
    }
    if (!out.flush())
        throw TransferError{target, out.errorString()};
    // After the last write, which would set the time again.
    out.setPermissions(in.permissions());
    out.setFileTime(in.fileTime(QFileDevice::FileModificationTime),
                    QFileDevice::FileModificationTime);
    out.close();
    if (out.error() != QFileDevice::NoError)
        throw TransferError{target, out.errorString()};
}

bool FileOperations::moveToTrash(const QStringList& paths)
{
    m_failures.clear();
    if (paths.isEmpty() || !m_prompts.confirmTrash(paths))
        return false;
    // Without the data folder Qt "trashes" into the item's own folder and reports success.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.moveToTrash())
            fail(path, Action::Trash, file.errorString());
    }
    reportFailures();
    return m_failures.isEmpty();
}

bool FileOperations::rename(const QString& path, const QString& newName)
{
    m_failures.clear();
    const QFileInfo info(path);
    const QString name = newName.trimmed();
    if (name == info.fileName())
        return true;
    QString reason;
    if (name.isEmpty())
        reason = tr("a name cannot be empty");
    else if (name.contains(u'/') || name.contains(QChar()))
        reason = tr("a name cannot contain “/”");
    else if (name == u"."_s || name == u".."_s)
        reason = tr("“%1” cannot be used as a name").arg(name);
    else if (const int error = renameNoReplace(path, info.absolutePath() + u'/' + name))
        reason =
            error == EEXIST ? tr("an item named “%1” already exists").arg(name) : systemText(error);
    if (!reason.isEmpty())
        fail(path, Action::Rename, reason);
    reportFailures();
    return reason.isEmpty();
}

QString FileOperations::freeName(const QString& folder, const QString& name)
{
    QString suffix;
    if (!QFileInfo(folder + u'/' + name).isDir()) {
        suffix = QMimeDatabase().suffixForFileName(name);
        if (suffix.isEmpty() && name.lastIndexOf(u'.') > 0)
            suffix = QFileInfo(name).suffix();
    }
    const QString stem = suffix.isEmpty() ? name : name.chopped(suffix.size() + 1);
    const QString tail = suffix.isEmpty() ? QString() : u'.' + suffix;
    for (int n = 2;; ++n) {
        const QString candidate = u"%1 (%2)%3"_s.arg(stem).arg(n).arg(tail);
        if (!occupied(folder + u'/' + candidate))
            return candidate;
    }
}

void FileOperations::fail(const QString& path, Action action, const QString& reason)
{
    const QString shown = QDir::toNativeSeparators(path);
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
    m_failures << text.arg(shown, reason);
}

void FileOperations::reportFailures()
{
    if (!m_failures.isEmpty())
        m_prompts.reportFailure(m_failures.join(u'\n'));
}
