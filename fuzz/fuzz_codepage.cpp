// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// GB18030 conversion: never crashes, always yields valid UTF-8, and round-trips wherever both
// directions are defined.
#include "base/codepage.h"
#include "require.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t value;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t j = 1; j < length; ++j) {
            const auto next = static_cast<unsigned char>(text[i + j]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = value << 6 | (next & 0x3F);
        }
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < minimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Any bytes as GB18030: valid UTF-8 out, which is written back to bytes that read as the same
    // text (not always the same bytes: € and a few characters have two spellings).
    const std::string utf8 = Gb18030ToUtf8(bytes);
    Require(IsValidUtf8(utf8));
    Require(Gb18030ToUtf8(Utf8ToGb18030(utf8)) == utf8);

    // Any bytes as UTF-8: either a clean error inside the input, or GB18030 that reads back as
    // the same text.
    try {
        const std::string gb18030 = Utf8ToGb18030(bytes);
        Require(IsValidUtf8(bytes));
        Require(Gb18030ToUtf8(gb18030) == bytes);
    } catch (const CodePageError& e) {
        Require(e.offset() < size);
    }
    return 0;
}
