// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file opened by name; closed when the stream goes away.
// Only regular files open: a FIFO, socket, device or folder is refused at once, never waited on.
// "Exclusive" modes hold a non-blocking exclusive flock, so a second exclusive opener fails.
class FileStream
{
public:
    enum class OpenMode {
        ReadShareAll, // read-only; others may read and write meanwhile
        // create or truncate, read-write, nobody else exclusive; refuses a symbolic link (also a
        // dangling one) and a file with other names, which would be written through
        CreateExclusive,
        ReadExclusive, // read-only, nobody else exclusive
    };
    enum class Origin { Begin, Current, End };

    // Throws FileOpenError.
    FileStream(const std::string& path, OpenMode mode);
    virtual ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;

    // Reads up to count bytes; fewer only at the end of the file. Throws StreamError.
    virtual std::size_t Read(void* buffer, std::size_t count);
    // Writes count bytes and returns how many were written. Throws StreamError when none could be.
    virtual std::size_t Write(const void* buffer, std::size_t count);

    // Read or Write exactly count bytes, else throw StreamError.
    void ReadBuffer(void* buffer, std::size_t count);
    void WriteBuffer(const void* buffer, std::size_t count);

    std::int64_t Size() const;
    std::int64_t Position() const;
    // Returns the new position; a target before the start throws StreamError and moves nothing.
    std::int64_t Seek(std::int64_t offset, Origin origin);

    // Closes the file now instead of at destruction; later calls are no-ops.
    void Close() noexcept;

    const std::string& FileName() const { return m_path; }
    int Handle() const { return m_fd; }

private:
    [[noreturn]] void Fail(const char* operation, int errorNumber) const;

    std::string m_path;
    int m_fd = -1;
};
