// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "course/codepage.h"
#include "course/errors.h"

#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;

namespace {

// The same text in UTF-8 and in code page 936; each row must convert exactly in both directions.
struct RoundTripRow
{
    std::string utf8;
    std::string cp936;
};

// Names the row by its UTF-8 text, escaped by PrintToString.
void PrintTo(const RoundTripRow& row, std::ostream* os)
{
    *os << testing::PrintToString(row.utf8);
}

class CodePageRoundTrip : public testing::TestWithParam<RoundTripRow>
{
};

TEST_P(CodePageRoundTrip, ConvertsBothWays)
{
    EXPECT_EQ(Utf8ToCp936(GetParam().utf8), GetParam().cp936);
    EXPECT_EQ(Cp936ToUtf8(GetParam().cp936), GetParam().utf8);
}

// Rows cover empty input, ASCII passing through unchanged (including CR, LF and tab), two-byte
// characters, and a character stored in a single byte above 0x7F.
INSTANTIATE_TEST_SUITE_P(
    Rows, CodePageRoundTrip,
    testing::Values(RoundTripRow{"", ""},
                    RoundTripRow{"plain ASCII\r\n\t!@#$", "plain ASCII\r\n\t!@#$"},
                    RoundTripRow{"你好", "\xC4\xE3\xBA\xC3"s},
                    RoundTripRow{"韩国语 第1课", "\xBA\xAB\xB9\xFA\xD3\xEF \xB5\xDA"
                                                 "1\xBF\xCE"s},
                    RoundTripRow{"€", "\x80"s},
                    // GBK beyond GB2312
                    RoundTripRow{"丂", "\x81\x40"s}));

struct InvalidRow
{
    std::string cp936;
    std::string utf8;
};

void PrintTo(const InvalidRow& row, std::ostream* os)
{
    *os << testing::PrintToString(row.utf8);
}

class InvalidCp936 : public testing::TestWithParam<InvalidRow>
{
};

// Each undecodable byte, and each lead byte without a valid trail byte, becomes one U+FFFD, and
// decoding resumes after it. In "a\x81\nb" the LF is not taken as a trail byte, so the line break
// survives.
TEST_P(InvalidCp936, BecomesReplacementWithoutLosingLines)
{
    EXPECT_EQ(Cp936ToUtf8(GetParam().cp936), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Rows, InvalidCp936,
                         testing::Values(InvalidRow{"\xFF"s, "\uFFFD"},
                                         InvalidRow{"a\x81\nb"s, "a\uFFFD\nb"},
                                         InvalidRow{"end\xC4"s, "end\uFFFD"},
                                         InvalidRow{"\xFF\xFF\xC4\xE3"s, "\uFFFD\uFFFD你"}));

TEST(CodePageTest, UnrepresentableCharacterIsNamed)
{
    try {
        Utf8ToCp936("ok 😀 then");
        FAIL() << "emoji converted";
    } catch (const EncodingError& e) {
        // offset is the byte position of the offending character in the UTF-8 input: "ok " is
        // three bytes, so the emoji is at 3, and in "ab\xFF" the bad byte is at 2.
        EXPECT_EQ(e.offset(), 3u);
        EXPECT_STREQ(e.what(), "character U+1F600 \"😀\" cannot be represented in code page 936");
    }
    try {
        Utf8ToCp936("ab\xFF");
        FAIL() << "invalid UTF-8 converted";
    } catch (const EncodingError& e) {
        EXPECT_EQ(e.offset(), 2u);
        EXPECT_STREQ(e.what(), "invalid UTF-8 byte 0xFF");
    }
}

} // namespace
