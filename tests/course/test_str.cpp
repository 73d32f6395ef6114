// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "course/str.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace std::string_literals;

namespace {

// marker is searched in text; expected is what TextAfter must return.
struct TextAfterRow
{
    std::string marker;
    std::string text;
    std::string expected;
};

// Prints the text escaped, so rows with high bytes stay readable in failure output.
void PrintTo(const TextAfterRow& row, std::ostream* os)
{
    *os << testing::PrintToString(row.text);
}

class TextAfterTest : public testing::TestWithParam<TextAfterRow>
{
};

TEST_P(TextAfterTest, CutsAfterFirstOccurrence)
{
    EXPECT_EQ(TextAfter(GetParam().marker, GetParam().text), GetParam().expected);
}

// The search stops at the first occurrence. Missing and empty markers return the text unchanged.
// "xaBAby" returns "y" because only "Ab" at index 3 matches, so the match is case-sensitive.
INSTANTIATE_TEST_SUITE_P(Rows, TextAfterTest,
                         testing::Values(TextAfterRow{"!@#$", "a!@#$b!@#$c", "b!@#$c"},
                                         TextAfterRow{"!@#$", "no marker", "no marker"},
                                         TextAfterRow{"!@#$", "ends!@#$", ""},
                                         TextAfterRow{"!@#$", "!@#$start", "start"},
                                         TextAfterRow{"!@#$", "almost !@# $", "almost !@# $"},
                                         TextAfterRow{"Ab", "xaBAby", "y"},
                                         TextAfterRow{"", "unchanged", "unchanged"},
                                         TextAfterRow{"\xC4\xE3"s, "\xBA\xC3\xC4\xE3z"s, "z"}));

// nullopt means the text has no complete marker; an empty string means the marker has nothing
// after it.
struct AddressRow
{
    std::string nodeText;
    std::optional<std::string> address;
};

void PrintTo(const AddressRow& row, std::ostream* os)
{
    *os << testing::PrintToString(row.nodeText);
}

class MovieAddressTest : public testing::TestWithParam<AddressRow>
{
};

TEST_P(MovieAddressTest, TrimsTextAfterMarker)
{
    EXPECT_EQ(MovieAddress(GetParam().nodeText), GetParam().address);
}

// "Lower !@#x" holds only a partial marker, so no address. Bytes 0x01 to 0x20 are trimmed from
// both ends, while 0x7F and inner spaces stay.
INSTANTIATE_TEST_SUITE_P(
    Rows, MovieAddressTest,
    testing::Values(AddressRow{"Lesson 1 !@#$ movies/one.swf ", "movies/one.swf"},
                    AddressRow{"a!@#$b!@#$c", "b!@#$c"}, AddressRow{"Heading", std::nullopt},
                    AddressRow{"Lower !@#x", std::nullopt}, AddressRow{"Ends!@#$", ""},
                    AddressRow{"Blanks!@#$ \t\r\x01 ", ""},
                    // Bytes of 0x80 and above are text, not blanks.
                    AddressRow{"GBK!@#$\t\xC4\xE3\xBA\xC3.swf\x7F\x20"s,
                               "\xC4\xE3\xBA\xC3.swf\x7F"s},
                    AddressRow{"Inner !@#$ a b ", "a b"}));

// Bytes 0x01 to 0x20 are blanks, including tab, newline and 0x1F, while 0x80 is kept. An all-blank
// string and an empty string both give an empty result.
TEST(TrimBlanksTest, RemovesBytesUpToSpaceOnBothEnds)
{
    EXPECT_EQ(TrimBlanks(" \t\n\x01x y\x20\x1F"), "x y");
    EXPECT_EQ(TrimBlanks("\x80 "), "\x80");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
}

} // namespace
