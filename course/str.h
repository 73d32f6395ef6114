// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Separates a chapter entry's display text from its movie address.
inline constexpr std::string_view kChapterMarker = "!@#$";

// The part of text after the first occurrence of marker (byte-wise, case-sensitive);
// text unchanged when marker does not occur.
std::string TextAfter(std::string_view marker, std::string_view text);

// text without its leading and trailing blanks (bytes <= 0x20).
std::string_view TrimBlanks(std::string_view text);

// The movie address of a chapter entry; nullopt for a heading (no marker).
std::optional<std::string> MovieAddress(std::string_view nodeText);
