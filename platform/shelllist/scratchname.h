// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nativepath.h"

// Hidden names for our work in progress beside the learner's items: a copy being written, an
// item being replaced. Each holds the id of the process that made it, so that what a killed
// run left can be told from what a running copy of the program still writes.
namespace ScratchName {

// The longest name a folder can hold, in bytes.
constexpr qsizetype kNameMax = 255;

// `name` cut, at a character's start when it is UTF-8, so that `reserved` more bytes fit
// beside it in one name.
QByteArray fitted(const QByteArray& name, qsizetype reserved);

// ".NAME.lumetra-PID.TAG", NAME shortened to fit, not yet used in the folder. Empty when no
// such name is free.
NativePath beside(const NativePath& folder, const QByteArray& name, const QByteArray& tag);

// Whether the name is one of our copies in progress (TAG "part") whose process has gone.
bool isLeftover(const QByteArray& name);
// Whether no running process has the id.
bool processGone(qint64 pid);

// Removes the leftovers from the folder; never anything else. (A listing of the folder does
// the same with the names it meets.)
void sweep(const NativePath& folder);

} // namespace ScratchName
