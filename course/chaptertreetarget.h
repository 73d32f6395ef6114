// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <cstddef>
#include <string_view>

// The tree that LoadChapterTree fills: the window's tree widget, or a plain MemoryTree.
class ChapterTreeTarget
{
public:
    using NodeId = std::size_t;
    virtual ~ChapterTreeTarget() = default;
    virtual void BeginUpdate() = 0; // suspend redrawing
    virtual void EndUpdate() = 0;   // resume redrawing
    virtual void Clear() = 0;       // remove all nodes
    // text: GB18030 bytes
    virtual NodeId AddRoot(std::string_view text) = 0;
    // adds as the last child of parent
    virtual NodeId AddChild(NodeId parent, std::string_view text) = 0;
    virtual void Repaint() = 0;       // after a level error, before it travels on
    virtual void ExpandTopmost() = 0; // expand the topmost visible node, if any
};
