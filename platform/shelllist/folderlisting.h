// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileInfoList>

// What a file manager shows of a folder: every entry that is not hidden (dot-files and the
// names listed in the folder's ".hidden" file), folders first, then names in natural,
// case-insensitive order. Never "." or "..".
namespace FolderListing {

QFileInfoList list(const QString& folder);
// The order of the listing.
bool before(const QFileInfo& a, const QFileInfo& b);

} // namespace FolderListing
