// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Mounts that only this test process sees: in a mount namespace of its own, so nothing outlives
// the test, whatever file system the test folders are on. Making them needs root (as CI runs
// the tests); each call returns an empty string, or why it could not be done, for QSKIP.
namespace PrivateMounts {

// Moves this process into a mount namespace of its own; call once, before the others.
QString enter();
// A tmpfs of `size` bytes at the folder.
QString mountTmpfs(const QString& folder, qint64 size);
// The folder, read-only in place: even root cannot write into it then.
QString bindReadOnly(const QString& folder);
void unmount(const QString& folder);

} // namespace PrivateMounts
