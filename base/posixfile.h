// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include "descriptor.h"

#include <string>
#include <sys/stat.h>

// What OpenRegularFile found at a name.
struct RegularFile
{
    // Open when the name is a regular file.
    Descriptor file;
    // The errno when the name could not be opened or examined; 0 otherwise.
    int error = 0;
    // Of what was opened, so a caller can tell a folder or a FIFO from a file.
    struct stat info
    {
    };
};

// Opens name, relative to the folder dirFd (or AT_FDCWD), only if it is a regular file, without
// ever waiting on what merely looks like one: opening a FIFO blocks until a writer comes, and
// opening some devices does something (a tape rewinds). flags: the access mode and such as
// O_CREAT or O_NOFOLLOW; O_CLOEXEC and O_NOCTTY are added. The file is examined once open, so a
// name swapped meanwhile is caught too; a file that is kept reads and writes as usual.
RegularFile OpenRegularFile(int dirFd, const char* name, int flags, mode_t mode = 0);

// Renames without ever replacing what is at `to`; 0 or the errno (EEXIST when `to` is taken).
int RenameNoReplace(const char* from, const char* to);

// The system's text for an errno value, in the locale's encoding.
std::string SystemErrorText(int errorNumber);
