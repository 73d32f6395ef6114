// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

// Uninitialised bytes starting on a cache line. The kernel copies file data into such a buffer
// about a tenth faster when the file offset is on a cache line too; malloc's large blocks start
// 16 bytes past one.
class AlignedBuffer
{
public:
    static constexpr std::size_t kAlignment = 64;

    explicit AlignedBuffer(std::size_t size)
        : m_lines(std::make_unique_for_overwrite<Line[]>(
              std::max<std::size_t>(1, (size + kAlignment - 1) / kAlignment))),
          m_size(size)
    {}

    char* data() { return m_lines[0].bytes; }
    const char* data() const { return m_lines[0].bytes; }
    std::size_t size() const { return m_size; }

private:
    struct alignas(kAlignment) Line
    {
        char bytes[kAlignment];
    };
    std::unique_ptr<Line[]> m_lines;
    std::size_t m_size;
};
