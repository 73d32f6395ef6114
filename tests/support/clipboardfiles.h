// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QUrl;

// The clipboard format GNOME Files writes: a verb line ("copy" or "cut"), then one URL a line.
extern const QString gnomeCopiedFiles;
// The format Dolphin writes beside the URL list: "1" for a cut.
extern const QString kdeCutSelection;

// Puts a file on the clipboard as another program would: in `format` ("text/uri-list",
// gnomeCopiedFiles or kdeCutSelection), with `verb` where the format carries one.
void putFileOnClipboard(const QUrl& url, const QString& format, const QString& verb = {});
