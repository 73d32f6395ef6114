// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "chapterlistparser.h"

#include "errors.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The first c in [from, to), else to.
const char* Find(const char* from, const char* to, char c)
{
    const void* found = std::memchr(from, c, static_cast<std::size_t>(to - from));
    return found ? static_cast<const char*>(found) : to;
}

bool IsIndent(char c)
{
    return c == '\t' || c == ' ';
}

} // namespace

ChapterListParser::ChapterListParser(ChapterTreeTarget& tree) : m_tree(tree) {}

// A piece that arrives after a NUL, or an empty piece, changes nothing, so the caller may keep
// feeding after Ended() turns true.
void ChapterListParser::Feed(std::string_view piece)
{
    if (m_ended || piece.empty())
        return;
    const char* start = piece.data();
    // Only the bytes before the first NUL are parsed. Once a NUL is seen, m_ended makes every
    // later Feed return at once.
    const char* end = Find(start, start + piece.size(), '\0');
    m_ended = end != start + piece.size();
    // This completes a CR LF that was split across pieces. For pieces "a\r" and "\nb", "a" is
    // added once and "b" waits in m_partial.
    if (m_skipLf && start < end && *start == '\n')
        ++start;
    m_skipLf = false;

    // memchr looks at many bytes at once; remembering the next CR and LF means every byte is
    // looked at once for each, however the two kinds of line end are mixed.
    const char* nextCr = Find(start, end, '\r');
    const char* nextLf = Find(start, end, '\n');
    while (start < end) {
        // A remembered position at or past start is still the next one, so each kind is searched
        // for again only after it has been consumed.
        if (nextCr < start)
            nextCr = Find(start, end, '\r');
        if (nextLf < start)
            nextLf = Find(start, end, '\n');
        const char* lineEnd = std::min(nextCr, nextLf);
        // The rest of the piece holds no line end, so it is kept after the loop as the start of a
        // line.
        if (lineEnd == end)
            break;
        const std::string_view tail(start, static_cast<std::size_t>(lineEnd - start));
        if (!m_partial.empty()) {
            m_partial += tail;
            Add(m_partial);
            m_partial.clear();
        } else {
            Add(tail);
        }
        // A CR as the last byte of the piece may be followed by an LF in the next piece. After a
        // NUL no next piece is read, so nothing is skipped.
        if (*lineEnd == '\r') {
            if (lineEnd + 1 == end)
                m_skipLf = !m_ended;
            else if (lineEnd[1] == '\n')
                ++lineEnd;
        }
        start = lineEnd + 1;
    }
    // This may be empty. The text after the last line end waits here for the next piece or for
    // Finish.
    m_partial.append(start, end);
}

bool ChapterListParser::Finish()
{
    if (!m_partial.empty()) {
        Add(m_partial);
        m_partial.clear();
    }
    // m_path gains its first entry on the first Add and is never emptied, so this reports whether
    // any line was added at all.
    return !m_path.empty();
}

void ChapterListParser::Add(std::string_view line)
{
    std::size_t level = 0;
    while (level < line.size() && IsIndent(line[level]))
        ++level;
    const std::string_view text = line.substr(level);

    // The first line always becomes a root, whatever its indentation.
    if (m_path.empty()) {
        m_path.push_back(m_tree.AddRoot(text));
        return;
    }
    const std::size_t depth = m_path.size() - 1;
    // With m_path holding A and B (depth 1), a line at level 2 is allowed, but one at level 3
    // throws.
    if (level > depth + 1)
        throw LevelError(level > INT_MAX ? INT_MAX : static_cast<int>(level), std::string(text));
    // This keeps the ancestors at depths 0 to level-1. For example, with m_path [A,B,C] and level
    // 1, it shrinks to [A] and the new node becomes A's child.
    m_path.resize(level);
    m_path.push_back(level == 0 ? m_tree.AddRoot(text) : m_tree.AddChild(m_path.back(), text));
}
