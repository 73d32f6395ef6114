// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// TextAfter, TrimBlanks and MovieAddress against naive byte loops.
#include "course/str.h"
#include "require.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// First index where marker starts in text, or text.size() + 1 when it does not occur.
std::size_t RefFind(const std::string& marker, const std::string& text)
{
    // The bound i + marker.size() <= text.size() stops before a match could run past the end, and
    // an empty marker matches at 0; for marker "ab" and text "xab", i takes 0 and 1 and the match
    // is found at 1.
    for (std::size_t i = 0; i + marker.size() <= text.size(); ++i) {
        bool match = true;
        for (std::size_t j = 0; j < marker.size() && match; ++j)
            match = text[i + j] == marker[j];
        if (match)
            return i;
    }
    // text.size() + 1 is past every valid index, so callers test "at > text.size()" for a missing
    // marker.
    return text.size() + 1;
}

std::string RefTextAfter(const std::string& marker, const std::string& text)
{
    const std::size_t at = RefFind(marker, text);
    // An empty or missing marker gives back the whole text unchanged.
    if (marker.empty() || at > text.size())
        return text;
    return text.substr(at + marker.size());
}

std::string RefTrim(const std::string& text)
{
    std::string out = text;
    // Bytes 0x00 to 0x20 count as blanks; the unsigned cast keeps bytes from 0x80 up from reading
    // as negative and being trimmed.
    while (!out.empty() && static_cast<unsigned char>(out.front()) <= 0x20)
        out.erase(out.begin());
    while (!out.empty() && static_cast<unsigned char>(out.back()) <= 0x20)
        out.pop_back();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // First byte: marker length; then the marker; the rest is the text.
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The marker is at most 7 bytes, clipped to what follows: bytes {10, 'a', 'b', 'c'} give
    // length 2, marker "ab" and text "c".
    const std::size_t markerLength = std::min<std::size_t>(data[0] % 8, rest.size());
    const std::string marker = rest.substr(0, markerLength);
    const std::string text = rest.substr(markerLength);

    Require(TextAfter(marker, text) == RefTextAfter(marker, text));
    Require(TextAfter(std::string(kChapterMarker), rest) ==
            RefTextAfter(std::string(kChapterMarker), rest));
    Require(std::string(TrimBlanks(rest)) == RefTrim(rest));

    const std::optional<std::string> address = MovieAddress(rest);
    // Without the chapter marker there must be no address; with it, the address is the trimmed
    // text after its first occurrence.
    if (RefFind(std::string(kChapterMarker), rest) > rest.size())
        Require(!address.has_value());
    else
        Require(address == RefTrim(RefTextAfter(std::string(kChapterMarker), rest)));
    return 0;
}
