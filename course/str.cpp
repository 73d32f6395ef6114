// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "str.h"

namespace {

// The cast keeps bytes 0x80 and above, which are negative where char is signed, from counting as
// blank, so non-ASCII text at either end is never trimmed.
bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

std::string TextAfter(std::string_view marker, std::string_view text)
{
    const auto position = text.find(marker);
    if (marker.empty() || position == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(position + marker.size()));
}

std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::optional<std::string> MovieAddress(std::string_view nodeText)
{
    // Tested first because TextAfter returns the whole text when the marker is missing, which
    // would make a heading look like an entry.
    if (nodeText.find(kChapterMarker) == std::string_view::npos)
        return std::nullopt;
    // For "Intro!@#$  a.swf\r" the part after the marker is "  a.swf\r", and trimming leaves
    // "a.swf".
    return std::string(TrimBlanks(TextAfter(kChapterMarker, nodeText)));
}
