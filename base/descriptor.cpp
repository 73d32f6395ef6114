// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "descriptor.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Descriptor::Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    // Swapping hands the descriptor held before to other, which closes it when destroyed, so
    // nothing leaks.
    std::swap(m_fd, other.m_fd);
    return *this;
}

int Descriptor::release()
{
    return std::exchange(m_fd, -1);
}

int Descriptor::close()
{
    // The field is cleared first, so the destructor never closes this number again, even when
    // close reports an error.
    return ::close(std::exchange(m_fd, -1)) == 0 ? 0 : errno;
}
