// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderlisting.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <vector>

using namespace Qt::StringLiterals;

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

// GNOME Files and Dolphin both hide the names listed one per line in ".hidden".
QSet<QString> hiddenNames(const QString& folder)
{
    QSet<QString> names;
    QFile file(folder + u"/.hidden"_s);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
        names.insert(line);
    return names;
}

bool isShown(const QString& name, const QSet<QString>& hidden)
{
    return !name.startsWith(u'.') && !hidden.contains(name);
}

// Read the attributes now: QFileInfo fetches them lazily, and a listing that fetched them only
// when compared with the next one would never see a change.
QFileInfo fresh(QFileInfo info)
{
    info.stat();
    return info;
}

// Folders first, then by the collator: each name's sort key is made once, where comparing the
// names themselves would run the collation anew for every one of the n log n comparisons.
void sort(QFileInfoList& entries)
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
        return order != 0 ? order < 0 : entries[a.index].fileName() < entries[b.index].fileName();
    });
    QFileInfoList sorted;
    sorted.reserve(entries.size());
    for (const Keyed& k : keyed)
        sorted << entries[k.index];
    entries = std::move(sorted);
}

} // namespace

bool FolderListing::before(const QFileInfo& a, const QFileInfo& b)
{
    if (a.isDir() != b.isDir())
        return a.isDir();
    const int order = collator().compare(a.fileName(), b.fileName());
    return order != 0 ? order < 0 : a.fileName() < b.fileName();
}

QString FolderListing::readError(const QString& folder)
{
    // QDir lists an unreadable folder as an empty one; only opening it tells them apart.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return QString::fromLocal8Bit(std::strerror(errno));
    ::closedir(dir);
    return {};
}

QFileInfoList FolderListing::list(const QString& folder, QString* error)
{
    const QString reason = readError(folder);
    if (error)
        *error = reason;
    if (!reason.isEmpty())
        return {};
    const QSet<QString> hidden = hiddenNames(folder);
    QFileInfoList entries;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (isShown(entry.fileName(), hidden))
            entries << fresh(entry);
    }
    sort(entries);
    return entries;
}

QFileInfoList FolderListing::entries(const QString& folder, const QStringList& names)
{
    const QSet<QString> hidden = hiddenNames(folder);
    QFileInfoList entries;
    for (const QString& name : names) {
        const QFileInfo entry = fresh(QFileInfo(folder + u'/' + name));
        if (isShown(name, hidden) && (entry.exists() || entry.isSymLink()))
            entries << entry;
    }
    sort(entries);
    return entries;
}
