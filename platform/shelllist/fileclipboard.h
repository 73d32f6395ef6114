// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nativepath.h"

class QMimeData;

// Files on the clipboard or in a drag, in the formats file managers exchange: "text/uri-list",
// GNOME's "x-special/gnome-copied-files" (a copy/cut verb line, then URIs) and KDE's cut mark.
// Names travel as percent-encoded bytes, so a name that is not UTF-8 arrives unchanged.
namespace FileClipboard {

struct Files
{
    QList<NativePath> paths;
    bool cut = false;
};

QMimeData* encode(const QList<NativePath>& paths, bool cut);
// Local files only; anything else on the clipboard yields no paths.
Files decode(const QMimeData* data);

} // namespace FileClipboard
