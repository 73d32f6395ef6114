// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "posixfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <utility>

RegularFile OpenRegularFile(int dirFd, const char* name, int flags, mode_t mode)
{
    RegularFile result;
    int fd;
    do {
        // O_NONBLOCK keeps the open itself from waiting on a FIFO or a device, and it is cleared
        // again below once the file proves regular; EINTR repeats the open.
        fd = ::openat(dirFd, name, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    // From here the descriptor is closed on every early return, including the one for a name that
    // is not a regular file, where file stays empty and error stays 0.
    Descriptor file(fd);
    if (::fstat(fd, &result.info) != 0) {
        result.error = errno;
        return result;
    }
    if (!S_ISREG(result.info.st_mode))
        return result;
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        result.error = errno;
        return result;
    }
    result.file = std::move(file);
    return result;
}

int RenameNoReplace(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means the file system or kernel lacks the flag; any other error is returned
    // as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: check, then rename.
    struct stat existing
    {
    };
    // lstat, not stat, so a symbolic link at to counts as taken even when it dangles.
    if (::lstat(to, &existing) == 0)
        return EEXIST;
    return std::rename(from, to) == 0 ? 0 : errno;
}

std::string SystemErrorText(int errorNumber)
{
    return std::strerror(errorNumber);
}
