// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

// Whole trees reached relative to open folders (the *at() calls), so that their depth is not
// bounded by the longest path the system takes. Links are never followed below the top.
namespace NativeTree {

// Every name in the open folder, hidden ones included, without "." and "..". Empty and the
// errno in `error` when it cannot be read.
QList<QByteArray> namesAt(int dirFd, int* error = nullptr);
// The bytes of the files in the tree `name` of the open folder; links count as nothing.
qint64 sizeAt(int dirFd, const QByteArray& name);
// Removes the tree `name` of the open folder; 0, or the errno of the first failure (what
// could be removed is gone then).
int removeAt(int dirFd, const QByteArray& name);

} // namespace NativeTree
