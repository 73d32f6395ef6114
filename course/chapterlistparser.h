// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include "chaptertreetarget.h"

#include <string>
#include <string_view>
#include <vector>

// Turns a deciphered chapter list into tree nodes, taking the text in pieces of any size.
// Lines end at CR LF, lone CR or lone LF; a NUL ends the text; each leading TAB or SPACE is one
// level, and a line may go at most one level deeper than the line before it.
// Feeding the text in pieces adds exactly the nodes that feeding it whole would.
class ChapterListParser
{
public:
    explicit ChapterListParser(ChapterTreeTarget& tree);

    // Adds every line the piece completes. Throws LevelError, after adding the lines before it.
    void Feed(std::string_view piece);
    // Adds the last line, if it did not end with a line end. Returns whether any node was added.
    bool Finish();
    // A NUL has been seen: nothing more will be read.
    bool Ended() const { return m_ended; }

private:
    void Add(std::string_view line);

    ChapterTreeTarget& m_tree;
    // m_path[d] is the ancestor at depth d of the node added last (itself at the back).
    std::vector<ChapterTreeTarget::NodeId> m_path;
    std::string m_partial; // the start of a line that continues in the next piece
    bool m_skipLf = false; // the last piece ended with CR, so an LF next belongs to it
    bool m_ended = false;
};
