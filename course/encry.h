// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include "filestream.h"

#include <string>

// A file stream that enciphers what it writes and deciphers what it reads:
// stored = plain + Key[i mod k] (mod 256), where i counts from 0 at the start of each call.
// Data enciphered in one piece therefore only deciphers when read in one piece.
class Tmystream : public FileStream
{
public:
    using FileStream::FileStream;

    // Throws CourseError when Key is empty.
    std::size_t Read(void* buffer, std::size_t count) override;
    // Never changes the caller's buffer. Throws CourseError when Key is empty.
    std::size_t Write(const void* buffer, std::size_t count) override;

    // Set by the owner before the first transfer; must not be empty.
    std::string Key;
};
