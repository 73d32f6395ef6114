// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <string>
#include <string_view>

// Chapter lists are 8-bit text in code page 936 (GBK); everything outside the course data is UTF-8.

// Bytes that are not valid code page 936 become U+FFFD, one per byte; never throws for bad input.
std::string Cp936ToUtf8(std::string_view text);

// Throws EncodingError naming the first character code page 936 cannot hold (or invalid UTF-8).
std::string Utf8ToCp936(std::string_view text);
