// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "base/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>
#include <string>

using namespace std::string_literals;

namespace {

struct RoundTripRow
{
    std::string utf8;
    std::string gb18030;
};

void PrintTo(const RoundTripRow& row, std::ostream* os)
{
    *os << testing::PrintToString(row.utf8);
}

class CodePageRoundTrip : public testing::TestWithParam<RoundTripRow>
{
};

TEST_P(CodePageRoundTrip, ConvertsBothWays)
{
    EXPECT_EQ(Utf8ToGb18030(GetParam().utf8), GetParam().gb18030);
    EXPECT_EQ(Gb18030ToUtf8(GetParam().gb18030), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodePageRoundTrip,
    testing::Values(RoundTripRow{"", ""},
                    RoundTripRow{"plain ASCII\r\n\t!@#$", "plain ASCII\r\n\t!@#$"},
                    RoundTripRow{"你好", "\xC4\xE3\xBA\xC3"s},
                    RoundTripRow{"韩国语 第1课", "\xBA\xAB\xB9\xFA\xD3\xEF \xB5\xDA"
                                                 "1\xBF\xCE"s},
                    // Code page 936's single byte, not GB18030's A2 E3
                    RoundTripRow{"€5 €", "\x80"
                                         "5 \x80"s},
                    // GBK beyond GB2312
                    RoundTripRow{"丂", "\x81\x40"s},
                    // Hangul syllables and letters in four bytes, beside Chinese and an address
                    RoundTripRow{"第1课 ㅏ 안녕!@#$ 영상/가.webm",
                                 "\xB5\xDA"
                                 "1\xBF\xCE \x81\x39\xAC\x33 \x83\x32\xE0\x37\x82\x38\xDA\x30"
                                 "!@#$ \x83\x32\xF3\x32\x83\x31\xEA\x38/\x82\x37\xCF\x35.webm"s},
                    RoundTripRow{"😀", "\x94\x39\xFC\x36"s}));

struct InvalidRow
{
    std::string gb18030;
    std::string utf8;
};

void PrintTo(const InvalidRow& row, std::ostream* os)
{
    *os << testing::PrintToString(row.utf8);
}

class InvalidGb18030 : public testing::TestWithParam<InvalidRow>
{
};

TEST_P(InvalidGb18030, BecomesReplacementWithoutLosingLines)
{
    EXPECT_EQ(Gb18030ToUtf8(GetParam().gb18030), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InvalidGb18030,
    testing::Values(InvalidRow{"\xFF"s, "\uFFFD"}, InvalidRow{"a\x81\nb"s, "a\uFFFD\nb"},
                    InvalidRow{"end\xC4"s, "end\uFFFD"},
                    InvalidRow{"\xFF\xFF\xC4\xE3"s, "\uFFFD\uFFFD你"},
                    // A four-byte character cut short, at the end and before a line end
                    InvalidRow{"\x83\x32\xE0"s, "\uFFFD2\uFFFD"},
                    InvalidRow{"\x83\x32\r\n"s, "\uFFFD2\r\n"},
                    // Four bytes of the right shape beyond U+10FFFF
                    InvalidRow{"\xFE\x39\xFE\x39"s, "\uFFFD9\uFFFD9"}));

TEST(CodePageTest, UnrepresentableCharacterIsNamed)
{
    // A private-use code whose GB18030 bytes glibc reads as a standard character instead.
    try {
        Utf8ToGb18030("ok €\uE78D then");
        FAIL() << "private-use character converted";
    } catch (const CodePageError& e) {
        EXPECT_EQ(e.offset(), 6u);
        EXPECT_STREQ(e.what(), "character U+E78D \"\uE78D\" cannot be represented in GB18030");
    }
    try {
        Utf8ToGb18030("ab\xFF");
        FAIL() << "invalid UTF-8 converted";
    } catch (const CodePageError& e) {
        EXPECT_EQ(e.offset(), 2u);
        EXPECT_STREQ(e.what(), "invalid UTF-8 byte 0xFF");
    }
}

// glibc's own code page 936 converter, which chapter lists went through before GB18030.
class Cp936
{
public:
    Cp936(const char* to, const char* from) : m_cd(::iconv_open(to, from))
    {
        EXPECT_NE(m_cd, reinterpret_cast<iconv_t>(-1)) << from << " to " << to;
    }
    ~Cp936() { ::iconv_close(m_cd); }
    Cp936(const Cp936&) = delete;
    Cp936& operator=(const Cp936&) = delete;

    // The whole of text converted, or nothing when any of it cannot be.
    std::optional<std::string> Convert(const std::string& text)
    {
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* in = const_cast<char*>(text.data());
        std::size_t left = text.size();
        char* out = buffer;
        std::size_t room = sizeof buffer;
        if (::iconv(m_cd, &in, &left, &out, &room) == static_cast<std::size_t>(-1) || left != 0)
            return std::nullopt;
        return std::string(buffer, static_cast<std::size_t>(out - buffer));
    }

private:
    iconv_t m_cd;
};

std::string Utf8(char32_t c)
{
    if (c < 0x80)
        return {static_cast<char>(c)};
    if (c < 0x800)
        return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    if (c < 0x10000)
        return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))};
    return {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
            static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

// Every code page 936 byte sequence reads exactly as code page 936 read it: each single byte
// and each of the double-byte codes (lead 0x81-0xFE, trail 0x40-0xFE without 0x7F).
TEST(CodePageTest, EveryCp936CodeReadsAsBefore)
{
    Cp936 cp936("UTF-8", "CP936");
    int codes = 0;
    for (int lead = 0; lead <= 0xFF; ++lead) {
        const std::string single{static_cast<char>(lead)};
        if (const auto before = cp936.Convert(single)) {
            EXPECT_EQ(Gb18030ToUtf8(single), *before) << "byte " << lead;
            ++codes;
        }
    }
    EXPECT_EQ(codes, 0x81); // ASCII and 0x80
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            if (const auto before = cp936.Convert(pair)) {
                ASSERT_EQ(Gb18030ToUtf8(pair), *before) << std::hex << lead << ' ' << trail;
                ++codes;
            }
        }
    }
    // glibc's table; its absence would leave nothing compared.
    EXPECT_EQ(codes, 0x81 + 21791);
}

// Text that code page 936 could hold is written with the same bytes as there, and no character
// gets a multi-byte spelling with a byte below 0x30, where the list's line, indentation and NUL
// bytes lie.
TEST(CodePageTest, EveryCharacterWrittenAsBefore)
{
    Cp936 cp936("CP936", "UTF-8");
    int held = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string text = Utf8(c);
        std::string written;
        try {
            written = Utf8ToGb18030(text);
        } catch (const CodePageError&) {
            EXPECT_FALSE(cp936.Convert(text)) << "U+" << std::hex << static_cast<unsigned>(c);
            continue;
        }
        // glibc's code page 936 drops the tag characters U+E0000-E007F without a word.
        if (const auto before = cp936.Convert(text); before && !before->empty()) {
            ASSERT_EQ(written, *before) << "U+" << std::hex << static_cast<unsigned>(c);
            ++held;
        }
        if (written.size() > 1) {
            for (const char byte : written)
                ASSERT_GE(static_cast<unsigned char>(byte), 0x30u)
                    << "U+" << std::hex << static_cast<unsigned>(c);
        }
        ASSERT_EQ(Gb18030ToUtf8(written), text) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GT(held, 21000);
}

} // namespace
