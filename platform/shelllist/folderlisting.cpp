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
    const QDir dir(folder);
    const QSet<QString> hidden = hiddenNames(folder);
    QFileInfoList entries;
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (entry.fileName().startsWith(u'.') || hidden.contains(entry.fileName()))
            continue;
        // Read the attributes now: QFileInfo fetches them lazily, and a listing that fetched
        // them only when compared with the next one would never see a change.
        QFileInfo info = entry;
        info.stat();
        entries << info;
    }
    std::sort(entries.begin(), entries.end(), &before);
    return entries;
}
