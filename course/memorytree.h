// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include "chaptertreetarget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A chapter tree held in memory, for the command-line tool, tests and benchmarks.
// It also counts the redraw calls so callers can check how it was driven.
class MemoryTree : public ChapterTreeTarget
{
public:
    // A look at one node; text stays valid until the tree next changes.
    struct Node
    {
        std::string_view text; // GB18030 bytes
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
    // Throws std::out_of_range for an id the tree does not hold.
    Node At(NodeId id) const;
    std::size_t NodeCount() const { return m_nodes.size(); }
    bool Empty() const { return m_nodes.empty(); }

    // Visits every node depth-first in tree order.
    void Walk(const std::function<void(const Node&)>& visit) const;
    // One line per node in tree order: depth in TABs, text, LF. Text stays in GB18030.
    std::string Outline() const;

    int beginUpdateCalls = 0;
    int endUpdateCalls = 0;
    int clearCalls = 0;
    int repaintCalls = 0;
    int expandCalls = 0;

private:
    // A load writes, per line, its text into one shared buffer and an 8-byte record: texts lie in
    // the order the nodes were added, so a text ends where the next one starts, and everything
    // else about a node follows from the parents. Children are listed on the first look after a
    // change. 32-bit fields: a load is at most 4 Gi nodes and 4 GiB of text.
    using Index = std::uint32_t;
    static constexpr Index kNoIndex = static_cast<Index>(-1);
    struct Record
    {
        Index textOffset;
        Index parent;
    };
    // The children of node i are ids[begin[i]] up to ids[begin[i + 1]], in the order added.
    struct ChildIndex
    {
        std::vector<Index> begin;
        std::vector<Index> ids;
    };

    NodeId Append(Index parent, std::string_view text);
    const ChildIndex& Children() const;
    Node View(NodeId id, int depth) const;
    int DepthOf(NodeId id) const;

    std::string m_text;
    std::vector<Record> m_nodes;
    std::vector<NodeId> m_roots;
    std::vector<NodeId> m_expanded;
    mutable std::unique_ptr<const ChildIndex> m_children; // null until looked at; not thread-safe
};
