// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileInfoList>

// What a file manager shows of a folder: every entry that is not hidden (dot-files and the
// names listed in the folder's ".hidden" file), folders first, then names in natural,
// case-insensitive order. Never "." or "..".
namespace FolderListing {

// The entries; when the folder cannot be read, none, and the reason in `error`.
QFileInfoList list(const QString& folder, QString* error = nullptr);
// Why the folder's entries cannot be read (the system's text), or empty when they can.
QString readError(const QString& folder);
// The shown entries among the named ones in the folder (those that exist and are not hidden),
// in the order of the listing.
QFileInfoList entries(const QString& folder, const QStringList& names);
// The order of the listing.
bool before(const QFileInfo& a, const QFileInfo& b);

} // namespace FolderListing
