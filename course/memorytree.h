// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include "course/chaptertreetarget.h"

#include <functional>
#include <string>
#include <vector>

// A chapter tree held in memory, for the command-line tool, tests and benchmarks.
// It also counts the redraw calls so callers can check how it was driven.
class MemoryTree : public ChapterTreeTarget
{
public:
    struct Node
    {
        std::string text; // code page 936 bytes
        std::vector<NodeId> children;
        NodeId parent = kNone;
        int depth = 0;
        bool expanded = false;
    };
    static constexpr NodeId kNone = static_cast<NodeId>(-1);

    void BeginUpdate() override;
    void EndUpdate() override;
    void Clear() override;
    NodeId AddRoot(std::string_view text) override;
    NodeId AddChild(NodeId parent, std::string_view text) override;
    void Repaint() override;
    void ExpandTopmost() override;

    const std::vector<NodeId>& Roots() const { return m_roots; }
    const Node& At(NodeId id) const { return m_nodes.at(id); }
    std::size_t NodeCount() const { return m_nodes.size(); }
    bool Empty() const { return m_nodes.empty(); }

    // Visits every node depth-first in tree order.
    void Walk(const std::function<void(const Node&)>& visit) const;
    // One line per node in tree order: depth in TABs, text, LF. Text stays in code page 936.
    std::string Outline() const;

    int beginUpdateCalls = 0;
    int endUpdateCalls = 0;
    int clearCalls = 0;
    int repaintCalls = 0;
    int expandCalls = 0;

private:
    void WalkFrom(NodeId id, const std::function<void(const Node&)>& visit) const;

    std::vector<Node> m_nodes;
    std::vector<NodeId> m_roots;
};
