// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <string>
#include <string_view>

class ChapterTreeTarget;
class FileStream;

// The key every course package's chapter list is enciphered with.
inline constexpr std::string_view kCourseKey = "rovekit";

// A course package is a picture with the enciphered chapter list appended, followed by a
// 4-byte little-endian signed trailer N = payload length + 4. Usable when 4 <= N <= file size.

// Copies the package's payload (still enciphered) into the scratch file, created or truncated.
// False on any failure; the scratch file is touched only once the payload is in memory.
bool ExtractPayload(const std::string& packagePath, const std::string& scratchPath) noexcept;
// The same on a package that is already open; the package is closed on return either way.
// False also when the package changes size while it is read.
bool ExtractPayload(FileStream& package, const std::string& scratchPath) noexcept;

// Replaces the tree's content with the chapter list deciphered from the scratch file and expands
// the first root. Throws FileOpenError; throws LevelError after adding the lines before the bad
// one.
void LoadChapterTree(const std::string& scratchPath, ChapterTreeTarget& tree);

// Adds the nodes of a deciphered chapter list to tree (without clearing or redraw control).
// Lines end at CR LF, lone CR or lone LF; a NUL ends the text; each leading TAB or SPACE is one
// level. Returns whether any node was added. Throws LevelError.
bool FillChapterTree(std::string_view chapterList, ChapterTreeTarget& tree);

// Writes picture, then chapterList enciphered with kCourseKey in one transfer, then the trailer.
// Throws CourseError (FileOpenError, StreamError) on failure.
void WritePackage(const std::string& path, std::string_view picture, std::string_view chapterList);
