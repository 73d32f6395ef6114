// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderlisting.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <iterator>
#include <memory>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QCollator makeCollator()
{
    // Under the C locale QCollator compares code points and ignores the numeric mode.
    const QLocale system;
    QCollator c(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
    c.setNumericMode(true);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

// For the event thread; a listing's helper threads make their own (QCollator sets itself up
// lazily, which is not safe to share).
const QCollator& collator()
{
    static const QCollator instance = makeCollator();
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

// Entries in the order of the listing, each with the collation key of its name.
class Keyed
{
public:
    void reserve(std::size_t size)
    {
        m_entries.reserve(qsizetype(size));
        m_keys.reserve(size);
    }
    void add(FolderEntry entry, const QCollator& collator)
    {
        if (!entry.exists())
            return;
        m_keys.push_back(collator.sortKey(entry.fileName()));
        m_entries << std::move(entry);
    }

    // Folders first, then by the collator: each name's sort key is made once, where comparing
    // the names themselves would run the collation anew for every one of the n log n
    // comparisons.
    void sort()
    {
        std::vector<std::size_t> order(m_keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [this](std::size_t a, std::size_t b) { return before(*this, a, *this, b); });
        Keyed sorted;
        sorted.reserve(order.size());
        for (const std::size_t index : order)
            sorted.take(*this, index);
        *this = std::move(sorted);
    }

    // Two sorted lists as one.
    static Keyed merged(Keyed&& a, Keyed&& b)
    {
        Keyed all;
        all.reserve(a.m_keys.size() + b.m_keys.size());
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < a.m_keys.size() || j < b.m_keys.size()) {
            if (j == b.m_keys.size() || (i < a.m_keys.size() && !before(b, j, a, i)))
                all.take(a, i++);
            else
                all.take(b, j++);
        }
        return all;
    }

    QList<FolderEntry> entries() && { return std::move(m_entries); }

private:
    static bool before(const Keyed& a, std::size_t i, const Keyed& b, std::size_t j)
    {
        const FolderEntry& x = a.m_entries[qsizetype(i)];
        const FolderEntry& y = b.m_entries[qsizetype(j)];
        if (x.isDir() != y.isDir())
            return x.isDir();
        const int order = a.m_keys[i].compare(b.m_keys[j]);
        return order != 0 ? order < 0 : sameKeyBefore(x, y);
    }
    void take(Keyed& from, std::size_t index)
    {
        m_entries << std::move(from.m_entries[qsizetype(index)]);
        m_keys.push_back(from.m_keys[index]);
    }

    QList<FolderEntry> m_entries;
    std::vector<QCollatorSortKey> m_keys;
};

// The names a folder holds, in one buffer: a listing would otherwise allocate for each.
class Records
{
public:
    void add(const char* name, unsigned char type)
    {
        const std::size_t length = std::strlen(name);
        m_records.push_back({m_names.size(), length, type});
        m_names.insert(m_names.end(), name, name + length + 1); // with its NUL, for the system
    }
    std::size_t size() const { return m_records.size(); }
    // Valid as long as these records; no copy.
    QByteArray name(std::size_t i) const
    {
        return QByteArray::fromRawData(m_names.data() + m_records[i].offset,
                                       qsizetype(m_records[i].length));
    }
    unsigned char type(std::size_t i) const { return m_records[i].type; }

private:
    struct Record
    {
        std::size_t offset;
        std::size_t length;
        unsigned char type;
    };
    std::vector<char> m_names;
    std::vector<Record> m_records;
};

// Reading the entries, making their keys and sorting them is most of a listing's work; a large
// folder shares it out among the processor's cores, and the sorted shares are merged.
QList<FolderEntry> readSorted(int dirFd, const NativePath& folder, const Records& records,
                              FolderListing::Detail detail)
{
    constexpr std::size_t minShare = 1000; // below this a thread costs more than it saves
    const std::size_t threads = std::clamp<std::size_t>(
        records.size() / minShare, 1, std::size_t(std::max(1, QThread::idealThreadCount())));
    // The calling thread has read the folder before and merges the shares after, so it takes a
    // smaller share than each helper, and all are done at about the same time.
    const std::size_t count = records.size();
    const std::size_t own = threads == 1 ? count : count * 3 / (5 * threads);
    const auto start = [&](std::size_t share) {
        return share == 0 ? 0 : own + (count - own) * (share - 1) / (threads - 1);
    };
    const auto readShare = [&](std::size_t share, const QCollator& collator) {
        Keyed keyed;
        const std::size_t first = start(share);
        const std::size_t last = share + 1 == threads ? count : start(share + 1);
        keyed.reserve(last - first);
        for (std::size_t i = first; i < last; ++i) {
            const QByteArray name = records.name(i);
            keyed.add(detail == FolderListing::Detail::KindOnly
                          ? FolderEntry::listed(dirFd, folder, name, records.type(i))
                          : FolderEntry::readAt(dirFd, folder, name),
                      collator);
        }
        keyed.sort();
        return keyed;
    };
    std::vector<std::future<Keyed>> helpers;
    for (std::size_t share = 1; share < threads; ++share) {
        helpers.push_back(std::async(
            std::launch::async, [&readShare, share] { return readShare(share, makeCollator()); }));
    }
    Keyed all = readShare(0, collator());
    for (std::future<Keyed>& helper : helpers)
        all = Keyed::merged(std::move(all), helper.get());
    return std::move(all).entries();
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

QList<FolderEntry> FolderListing::list(const NativePath& folder, QString* error, Detail detail)
{
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) {
        if (error)
            *error = systemText(errno);
        return {};
    }
    const QSet<QByteArray> hidden = hiddenNames(folder);
    Records records;
    for (;;) {
        errno = 0;
        const dirent* record = ::readdir(dir.get());
        if (!record)
            break;
        if (isShown(QByteArray::fromRawData(record->d_name, qsizetype(std::strlen(record->d_name))),
                    hidden)) // "." and ".." are not
            records.add(record->d_name, record->d_type);
    }
    if (errno != 0) {
        if (error)
            *error = systemText(errno);
        return {};
    }
    if (error)
        error->clear();
    return readSorted(::dirfd(dir.get()), folder, records, detail);
}

QList<FolderEntry> FolderListing::entries(const NativePath& folder, const QList<QByteArray>& names)
{
    const QSet<QByteArray> hidden = hiddenNames(folder);
    Keyed keyed;
    for (const QByteArray& name : names) {
        if (isShown(name, hidden))
            keyed.add(FolderEntry::read(folder.child(name)), collator());
    }
    keyed.sort();
    return std::move(keyed).entries();
}
