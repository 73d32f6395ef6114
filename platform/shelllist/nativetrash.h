// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nativepath.h"

// The freedesktop.org trash for items reached by the bytes of their paths: the home trash for items
// on the home data folder's file system, else that file system's ".Trash/$uid" or
// ".Trash-$uid". The item is renamed into the trash, never copied; its info file records the
// original bytes, percent-encoded, as the desktop's trash expects them. QFile::moveToTrash is
// no use here: it cannot name a file whose name is not UTF-8, tries names for good when the
// info file cannot be made, and falls back to a trash in the working folder.
namespace NativeTrash {

// Empty when the item is in the trash, else the reason it is not (and it stayed where it was).
QString moveToTrash(const NativePath& path);

} // namespace NativeTrash
