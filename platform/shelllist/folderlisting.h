// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "folderentry.h"

#include <QList>

// What a file manager shows of a folder: every entry that is not hidden (dot-files and the
// names listed in the folder's ".hidden" file), folders first, then names in natural,
// case-insensitive order. Never "." or "..". Names that are not UTF-8 are listed too. A
// listing removes the hidden work files a killed copy of ours left (see ScratchName).
namespace FolderListing {

// How much of each entry a listing reads.
enum class Detail {
    All,
    // Only what the order needs, where the folder's own records tell it; the rest is read by
    // FolderEntry::complete() when it is wanted (a first screen needs a few dozen of them).
    KindOnly,
};

// The entries; when the folder cannot be read, none, and the reason in `error`.
QList<FolderEntry> list(const NativePath& folder, QString* error = nullptr,
                        Detail detail = Detail::All);
// Why the folder's entries cannot be read (the system's text), or empty when they can.
QString readError(const NativePath& folder);
QString readError(const QString& folder);
// Every name in the folder, hidden ones included, without "." and "..". Empty and the reason
// in `error` when it cannot be read.
QList<QByteArray> names(const NativePath& folder, QString* error = nullptr);
// The shown entries among the named ones in the folder (those that exist and are not hidden),
// in the order of the listing.
QList<FolderEntry> entries(const NativePath& folder, const QList<QByteArray>& names);
// The order of the listing.
bool before(const FolderEntry& a, const FolderEntry& b);

} // namespace FolderListing
