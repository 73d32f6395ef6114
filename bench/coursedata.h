// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A chapter list shaped like the real courses (volumes, units, lessons with movie addresses),
// with the outline its tree must have, for checking what a load built.
struct ChapterList
{
    std::string text;    // code page 936, CR LF, LF and lone CR line ends mixed
    std::string outline; // MemoryTree::Outline() of the expected tree
    std::size_t lines = 0;
};
ChapterList MakeChapterList(std::size_t lines);

// Lesson headings of a small real course: a title line and one lesson line per lesson.
ChapterList MakeCourse(std::size_t lessons);

// Deterministic pseudo-random bytes.
std::string RandomBytes(std::size_t count);

// The cipher written out longhand, independent of the stream under test.
std::string Encipher(std::string_view plain, std::string_view key);
