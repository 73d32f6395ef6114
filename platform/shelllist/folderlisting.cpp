// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderlisting.h"

#include "base/posixfile.h"
#include "localetext.h"
#include "namekeys.h"
#include "nativetree.h"
#include "scratchname.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <string_view>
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

// GNOME Files and Dolphin both hide the names listed one per line in ".hidden".
QSet<QByteArray> hiddenNames(const NativePath& folder)
{
    QSet<QByteArray> names;
    RegularFile hidden = OpenRegularFile(AT_FDCWD, folder.child(".hidden").c_str(), O_RDONLY);
    QFile file;
    if (!hidden.file.isValid() ||
        !file.open(hidden.file.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return names;
    hidden.file.release();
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
bool keyedBefore(const FolderEntry& x, const QCollatorSortKey& xKey, const FolderEntry& y,
                 const QCollatorSortKey& yKey)
{
    if (x.isDir() != y.isDir())
        return x.isDir();
    const int order = xKey.compare(yKey);
    return order != 0 ? order < 0 : sameKeyBefore(x, y);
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

    QList<FolderEntry> entries() && { return std::move(m_entries); }

private:
    static bool before(const Keyed& a, std::size_t i, const Keyed& b, std::size_t j)
    {
        return keyedBefore(a.m_entries[qsizetype(i)], a.m_keys[i], b.m_entries[qsizetype(j)],
                           b.m_keys[j]);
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
// folder shares it with a helper thread. Entries are handed out in small runs to whichever
// thread asks next, so a thread the system holds back (the machine is shared) delays the other
// by one run at most; then each sorts half, and the halves are merged. Each thread writes its
// keys into a buffer of its own, which also frees them all at once.
QList<FolderEntry> readSorted(int dirFd, const NativePath& folder, const Records& records,
                              FolderListing::Detail detail)
{
    const std::size_t count = records.size();
    constexpr std::size_t minHelped = 2000; // below this a thread costs more than it saves
    const bool helped = count >= minHelped && QThread::idealThreadCount() >= 2;
    std::vector<FolderEntry> entries(count);
    // Which thread's buffer holds an entry's key; none for an entry gone since the folder was read.
    constexpr std::uint8_t gone = 2;
    std::vector<std::uint8_t> keyOwner(count, gone);
    std::vector<NameKeys::Key> keys(count);
    std::atomic<std::size_t> next{0};
    const auto read = [&](NameKeys& made, std::uint8_t owner) {
        made.reserve(helped ? count / 2 : count);
        constexpr std::size_t run = 256;
        for (std::size_t first = next.fetch_add(run); first < count; first = next.fetch_add(run)) {
            for (std::size_t i = first; i < std::min(count, first + run); ++i) {
                const QByteArray name = records.name(i);
                FolderEntry entry = detail == FolderListing::Detail::KindOnly
                                        ? FolderEntry::listed(dirFd, folder, name, records.type(i))
                                        : FolderEntry::readAt(dirFd, folder, name);
                if (entry.exists()) {
                    keys[i] = made.add(entry.fileName());
                    keyOwner[i] = owner;
                }
                entries[i] = std::move(entry);
            }
        }
    };
    NameKeys ownKeys(collator());
    std::optional<NameKeys> helperKeys;
    if (!helped) {
        read(ownKeys, 0);
    } else {
        auto helper =
            std::async(std::launch::async, [&] { read(helperKeys.emplace(makeCollator()), 1); });
        read(ownKeys, 0);
        helper.get();
    }
    // Both buffers are final now. What the order looks at sits side by side, not behind the
    // entries: the sort then reads a few cache lines per comparison, not a dozen.
    struct Sortable
    {
        // The key's first bytes as a number: most comparisons end there, without reading the
        // key. Keys hold no zero byte, so the zeros that pad a short one order as its end does.
        std::uint64_t head;
        std::string_view key;
        std::uint32_t index;
        bool dir;
    };
    const auto head = [](std::string_view key) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i)
            value = value << 8 | (i < key.size() ? std::uint8_t(key[i]) : 0);
        return value;
    };
    std::vector<Sortable> order;
    order.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Entries gone since the folder was read are left out.
        if (keyOwner[i] == gone)
            continue;
        const std::string_view key = (keyOwner[i] == 0 ? ownKeys : *helperKeys).bytes(keys[i]);
        order.push_back({head(key), key, std::uint32_t(i), entries[i].isDir()});
    }
    const auto before = [&entries](const Sortable& a, const Sortable& b) {
        if (a.dir != b.dir)
            return a.dir;
        if (a.head != b.head)
            return a.head < b.head;
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : sameKeyBefore(entries[a.index], entries[b.index]);
    };
    if (!helped) {
        std::sort(order.begin(), order.end(), before);
    } else {
        const auto half = order.begin() + std::ptrdiff_t(order.size() / 2);
        auto sorter = std::async(std::launch::async, [&] { std::sort(half, order.end(), before); });
        std::sort(order.begin(), half, before);
        sorter.get();
        std::inplace_merge(order.begin(), half, order.end(), before);
    }
    QList<FolderEntry> sorted;
    sorted.reserve(qsizetype(order.size()));
    for (const Sortable& item : order)
        sorted << std::move(entries[item.index]);
    return sorted;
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
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int failure = dir.isValid() ? 0 : errno;
    QList<QByteArray> result;
    if (failure == 0)
        result = NativeTree::namesAt(dir.get(), &failure);
    if (error)
        *error = failure == 0 ? QString() : LocaleText::systemError(failure);
    return result;
}

QList<FolderEntry> FolderListing::list(const NativePath& folder, QString* error, Detail detail)
{
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) {
        if (error)
            *error = LocaleText::systemError(errno);
        return {};
    }
    const QSet<QByteArray> hidden = hiddenNames(folder);
    Records records;
    QList<QByteArray> leftovers;
    for (;;) {
        errno = 0;
        const dirent* record = ::readdir(dir.get());
        if (!record)
            break;
        const QByteArray name =
            QByteArray::fromRawData(record->d_name, qsizetype(std::strlen(record->d_name)));
        if (isShown(name, hidden)) // "." and ".." are not
            records.add(record->d_name, record->d_type);
        else if (ScratchName::isLeftover(name))
            leftovers << QByteArray(record->d_name);
    }
    if (errno != 0) {
        if (error)
            *error = LocaleText::systemError(errno);
        return {};
    }
    // What a killed copy of ours left goes when it is seen, without a second reading.
    for (const QByteArray& name : std::as_const(leftovers))
        NativeTree::removeAt(::dirfd(dir.get()), name);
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
