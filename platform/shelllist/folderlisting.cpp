// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderlisting.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QCollator& collator()
{
    static const QCollator instance = [] {
        // Under the C locale QCollator compares code points and ignores the numeric mode.
        const QLocale system;
        QCollator c(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return instance;
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// GNOME Files and Dolphin both hide the names listed one per line in ".hidden".
QSet<QByteArray> hiddenNames(const NativePath& folder)
{
    QSet<QByteArray> names;
    const int fd = ::open(folder.child(".hidden").c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return names;
    QFile file;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return names;
    }
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            names.insert(line);
    }
    return names;
}

bool isShown(const QByteArray& name, const QSet<QByteArray>& hidden)
{
    return !name.startsWith('.') && !hidden.contains(name);
}

// Equal display names (names that differ only in undecodable bytes) are ordered by their bytes,
// so that each keeps a row of its own.
bool sameKeyBefore(const FolderEntry& a, const FolderEntry& b)
{
    if (a.fileName() != b.fileName())
        return a.fileName() < b.fileName();
    return a.path().nameBytes() < b.path().nameBytes();
}

// Folders first, then by the collator: each name's sort key is made once, where comparing the
// names themselves would run the collation anew for every one of the n log n comparisons.
void sort(QList<FolderEntry>& entries)
{
    struct Keyed
    {
        bool dir;
        QCollatorSortKey key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        keyed.push_back({entries[i].isDir(), collator().sortKey(entries[i].fileName()), i});
    std::sort(keyed.begin(), keyed.end(), [&entries](const Keyed& a, const Keyed& b) {
        if (a.dir != b.dir)
            return a.dir;
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : sameKeyBefore(entries[a.index], entries[b.index]);
    });
    QList<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (const Keyed& k : keyed)
        sorted << entries[k.index];
    entries = std::move(sorted);
}

struct DirCloser
{
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

bool FolderListing::before(const FolderEntry& a, const FolderEntry& b)
{
    if (a.isDir() != b.isDir())
        return a.isDir();
    const int order = collator().compare(a.fileName(), b.fileName());
    return order != 0 ? order < 0 : sameKeyBefore(a, b);
}

QString FolderListing::readError(const NativePath& folder)
{
    QString error;
    names(folder, &error);
    return error;
}

QString FolderListing::readError(const QString& folder)
{
    return readError(NativePath::fromString(folder));
}

QList<QByteArray> FolderListing::names(const NativePath& folder, QString* error)
{
    // Read by bytes: QDir drops the names it cannot decode, and lists an unreadable folder as
    // an empty one.
    QList<QByteArray> result;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) {
        if (error)
            *error = systemText(errno);
        return result;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry)
            break;
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            result << name;
    }
    if (errno != 0) {
        if (error)
            *error = systemText(errno);
        return {};
    }
    if (error)
        error->clear();
    return result;
}

QList<FolderEntry> FolderListing::list(const NativePath& folder, QString* error)
{
    QString reason;
    const QList<QByteArray> all = names(folder, &reason);
    if (error)
        *error = reason;
    if (!reason.isEmpty())
        return {};
    const QSet<QByteArray> hidden = hiddenNames(folder);
    QList<FolderEntry> entries;
    entries.reserve(all.size());
    for (const QByteArray& name : all) {
        if (!isShown(name, hidden))
            continue;
        const FolderEntry entry = FolderEntry::read(folder.child(name));
        if (entry.exists())
            entries << entry;
    }
    sort(entries);
    return entries;
}

QList<FolderEntry> FolderListing::entries(const NativePath& folder, const QList<QByteArray>& names)
{
    const QSet<QByteArray> hidden = hiddenNames(folder);
    QList<FolderEntry> entries;
    for (const QByteArray& name : names) {
        if (!isShown(name, hidden))
            continue;
        const FolderEntry entry = FolderEntry::read(folder.child(name));
        if (entry.exists())
            entries << entry;
    }
    sort(entries);
    return entries;
}
