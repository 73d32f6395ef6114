// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

// A file descriptor closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;

    bool isValid() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    // Hands the descriptor over to the caller, who closes it.
    int release();
    // Closes now; 0 or the errno (a write may report its failure only here).
    int close();

private:
    int m_fd;
};
