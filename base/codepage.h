// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// Chapter lists are 8-bit text in GB18030; everything outside the course data is UTF-8. GB18030
// holds code page 936 (GBK), in which the lists were first written, byte for byte, and every other
// Unicode character in four bytes, Hangul included. No byte of a multi-byte character is below
// 0x30, so the list's line, indentation and marker bytes mean what they always meant.

// Text that GB18030 cannot hold, or that is not valid UTF-8; what() is UTF-8.
class CodePageError : public std::runtime_error
{
public:
    // offset: position of the offending character in the input
    CodePageError(const std::string& message, std::size_t offset);
    std::size_t offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

// Bytes that are not valid GB18030 become U+FFFD, one per byte; a lone 0x80 is €, as code page
// 936 reads it. Never throws for bad input.
std::string Gb18030ToUtf8(std::string_view text);

// € is written as code page 936 writes it (0x80), so text that code page 936 can hold gets the
// same bytes as there. Throws CodePageError naming the first character GB18030 cannot hold (or
// invalid UTF-8).
std::string Utf8ToGb18030(std::string_view text);
