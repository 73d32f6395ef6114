// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "coursedata.h"

#include <cstdint>
#include <cstdio>

namespace {

// "第", "课", "单元", "册" in code page 936.
constexpr std::string_view kDi = "\xB5\xDA";
constexpr std::string_view kKe = "\xBF\xCE";
constexpr std::string_view kDanyuan = "\xB5\xA5\xD4\xAA";
constexpr std::string_view kCe = "\xB2\xE1";

std::string Number(std::size_t n)
{
    // 24 bytes hold the 20 digits of the largest 64-bit size_t and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%zu", n);
    return text;
}

void AddLine(ChapterList& list, std::size_t level, std::string_view indent, const std::string& text)
{
    // Line ends cycle by line index through CR LF, LF, CR LF, CR, so every list mixes all three
    // and half its lines end in CR LF; the outline always ends lines with LF and marks level with
    // tabs, whatever indent the text used.
    static constexpr std::string_view kEnds[] = {"\r\n", "\n", "\r\n", "\r"};
    list.text += indent;
    list.text += text;
    list.text += kEnds[list.lines % 4];
    list.outline.append(level, '\t');
    list.outline += text;
    list.outline += '\n';
    ++list.lines;
}

std::string Lesson(std::size_t n)
{
    return std::string(kDi) + Number(n) + std::string(kKe) + " !@#$ movies/lesson" + Number(n) +
           ".swf ";
}

} // namespace

ChapterList MakeChapterList(std::size_t lines)
{
    // Volumes of 10 units of 9 lessons: every volume and unit line climbs back up the tree.
    ChapterList list;
    // About 48 bytes per line are reserved up front, so the strings rarely grow while lines are
    // added.
    list.text.reserve(lines * 48);
    list.outline.reserve(lines * 48);
    std::size_t volume = 0;
    std::size_t unit = 0;
    std::size_t lesson = 0;
    while (list.lines < lines) {
        const std::size_t i = list.lines;
        if (i % 100 == 0)
            AddLine(list, 0, "", std::string(kDi) + Number(++volume) + std::string(kCe));
        else if (i % 100 % 10 == 1)
            AddLine(list, 1, "\t", std::string(kDi) + Number(++unit) + std::string(kDanyuan));
        else {
            ++lesson;
            // Odd lessons are indented with two tabs, even ones with a space and a tab; both are
            // level 2 in the outline.
            AddLine(list, 2, lesson % 2 ? "\t\t" : " \t", Lesson(lesson));
        }
    }
    return list;
}

ChapterList MakeCourse(std::size_t lessons)
{
    ChapterList list;
    // The title carries the lesson count, so 50 lessons put "(50" into it.
    AddLine(list, 0, "", "[\xBA\xAB\xD3\xEF]FLASH (" + Number(lessons) + std::string(kKe) + ")");
    for (std::size_t n = 1; n <= lessons; ++n)
        AddLine(list, 1, "\t", Lesson(n));
    return list;
}

std::string RandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // A fixed seed makes every run produce the same bytes; each step is a 64-bit xorshift with
    // shifts 13, 7 and 17, and only the top byte of the state is kept.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<char>(state >> 56);
    }
    return bytes;
}

std::string Encipher(std::string_view plain, std::string_view key)
{
    std::string stored(plain.size(), '\0');
    // Each byte is the plain byte plus the key byte at i modulo the key length, wrapping at 256:
    // plain 0xF0 with key byte 0x20 stores 0x10. key must not be empty.
    for (std::size_t i = 0; i < plain.size(); ++i)
        stored[i] = static_cast<char>(static_cast<unsigned char>(plain[i]) +
                                      static_cast<unsigned char>(key[i % key.size()]));
    return stored;
}
