// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nativepath.h"

// The freedesktop.org trash for items reached by the bytes of their paths (QFile::moveToTrash
// takes a QString, which cannot name a file whose name is not UTF-8): the home trash for items
// on the home data folder's file system, else that file system's ".Trash/$uid" or
// ".Trash-$uid". The item is renamed into the trash, never copied; its info file records the
// original bytes, percent-encoded, as the desktop's trash expects them.
namespace NativeTrash {

// Empty when the item is in the trash, else the reason it is not (and it stayed where it was).
QString moveToTrash(const NativePath& path);

} // namespace NativeTrash
