// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "filestream.h"

#include "base/posixfile.h"
#include "errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Only CreateExclusive writes. The two read modes differ only in whether OpenFile takes the lock.
int OpenFlags(FileStream::OpenMode mode)
{
    switch (mode) {
    case FileStream::OpenMode::CreateExclusive:
        // No O_TRUNC: the file is emptied only once the lock is ours.
        return O_RDWR | O_CREAT | O_NOFOLLOW;
    case FileStream::OpenMode::ReadShareAll:
    case FileStream::OpenMode::ReadExclusive:
        break;
    }
    return O_RDONLY;
}

int OpenFile(const std::string& path, FileStream::OpenMode mode)
{
    // With O_NOFOLLOW, a symbolic link as the last part of the name makes the open fail with
    // ELOOP, which is worded at the next line.
    RegularFile opened = OpenRegularFile(AT_FDCWD, path.c_str(), OpenFlags(mode), 0666);
    if (opened.error == ELOOP && mode == FileStream::OpenMode::CreateExclusive)
        throw FileOpenError(path, "The name is a symbolic link");
    if (opened.error != 0)
        throw FileOpenError(path, opened.error);
    // This is checked before validity, so a folder gets the system's text for EISDIR rather than
    // the generic "Not a regular file".
    if (S_ISDIR(opened.info.st_mode))
        throw FileOpenError(path, EISDIR);
    if (!opened.file.isValid())
        throw FileOpenError(path, "Not a regular file");
    const int fd = opened.file.get();
    // Checked on the open file, so a name swapped for a second link meanwhile is caught too.
    if (mode == FileStream::OpenMode::CreateExclusive && opened.info.st_nlink > 1)
        throw FileOpenError(path, "The file has other names (hard links)");

    // Both exclusive modes take the lock. LOCK_NB makes a lock held elsewhere fail at once with
    // EWOULDBLOCK, which ReasonText words as "in use", instead of waiting. An interrupted call is
    // retried.
    if (mode != FileStream::OpenMode::ReadShareAll) {
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0)
            throw FileOpenError(path, errno);
    }
    // The truncation comes after the lock, so an opener that fails to get the lock never empties a
    // file that another holder is using.
    if (mode == FileStream::OpenMode::CreateExclusive && ::ftruncate(fd, 0) != 0)
        throw FileOpenError(path, errno);
    // The descriptor is handed over raw. From here on, FileStream closes it in Close.
    return opened.file.release();
}

int ToWhence(FileStream::Origin origin)
{
    switch (origin) {
    case FileStream::Origin::Current:
        return SEEK_CUR;
    case FileStream::Origin::End:
        return SEEK_END;
    case FileStream::Origin::Begin:
        break;
    }
    return SEEK_SET;
}

} // namespace

FileStream::FileStream(const std::string& path, OpenMode mode)
    : m_path(path), m_fd(OpenFile(path, mode))
{}

FileStream::~FileStream()
{
    Close();
}

// m_fd is set to -1 before close, so a second Close, the destructor, or a moved-from stream does
// nothing. The result of close is ignored.
void FileStream::Close() noexcept
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
}

FileStream::FileStream(FileStream&& other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1))
{}

FileStream& FileStream::operator=(FileStream&& other) noexcept
{
    // Without this check, a self-move would close its own descriptor and then take -1 from itself.
    if (this != &other) {
        Close();
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

// read may deliver fewer bytes than asked for, so the loop continues until count is reached. Only
// a 0 return (end of file) stops it early. EINTR is retried, and any other error throws through
// Fail.
std::size_t FileStream::Read(void* buffer, std::size_t count)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("read", errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// An error after some bytes are written returns the partial count rather than throwing, so those
// bytes are not hidden. WriteBuffer then reports the shortfall.
std::size_t FileStream::Write(const void* buffer, std::size_t count)
{
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (done == 0)
                Fail("write", errno);
            break;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void FileStream::ReadBuffer(void* buffer, std::size_t count)
{
    // Read is short only at end of file, so a short count here means the file ended before count
    // bytes.
    if (Read(buffer, count) != count)
        throw StreamError("Cannot read file \"" + m_path + "\". Unexpected end of file");
}

void FileStream::WriteBuffer(const void* buffer, std::size_t count)
{
    if (Write(buffer, count) != count)
        throw StreamError("Cannot write file \"" + m_path + "\". Not all bytes were written");
}

// fstat measures the open file now, independent of the current position.
std::int64_t FileStream::Size() const
{
    struct stat info
    {
    };
    if (::fstat(m_fd, &info) != 0)
        Fail("inspect", errno);
    return info.st_size;
}

std::int64_t FileStream::Position() const
{
    const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    if (position < 0)
        Fail("seek in", errno);
    return position;
}

// lseek refuses a resulting offset below zero with an error, leaving the position as it was, and
// Fail turns this into a StreamError.
std::int64_t FileStream::Seek(std::int64_t offset, Origin origin)
{
    const off_t position = ::lseek(m_fd, offset, ToWhence(origin));
    if (position < 0)
        Fail("seek in", errno);
    return position;
}

// For example, a failed read of "a.dat" gives: Cannot read file "a.dat". <reason>.
void FileStream::Fail(const char* operation, int errorNumber) const
{
    throw StreamError(std::string("Cannot ") + operation + " file \"" + m_path + "\". " +
                      ReasonText(errorNumber));
}
