// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "course/memorytree.h"

#include <stdexcept>

void MemoryTree::BeginUpdate()
{
    ++beginUpdateCalls;
}

void MemoryTree::EndUpdate()
{
    ++endUpdateCalls;
}

void MemoryTree::Clear()
{
    ++clearCalls;
    m_text.clear();
    m_nodes.clear();
    m_roots.clear();
}

MemoryTree::NodeId MemoryTree::Append(NodeId parent, int depth, std::string_view text)
{
    const NodeId id = m_nodes.size();
    if (id >= kNoIndex || m_text.size() + text.size() >= kNoIndex)
        throw std::length_error("MemoryTree: too many nodes or too much text");
    m_nodes.push_back(Record{static_cast<Index>(m_text.size()), static_cast<Index>(text.size()),
                             parent == kNone ? kNoIndex : static_cast<Index>(parent), kNoIndex,
                             kNoIndex, kNoIndex, depth, false});
    m_text += text;
    return id;
}

MemoryTree::NodeId MemoryTree::AddRoot(std::string_view text)
{
    const NodeId id = Append(kNone, 0, text);
    m_roots.push_back(id);
    return id;
}

MemoryTree::NodeId MemoryTree::AddChild(NodeId parent, std::string_view text)
{
    const int depth = m_nodes.at(parent).depth + 1;
    const NodeId id = Append(parent, depth, text);
    Record& p = m_nodes[parent];
    const auto index = static_cast<Index>(id);
    if (p.lastChild == kNoIndex)
        p.firstChild = index;
    else
        m_nodes[p.lastChild].nextSibling = index;
    p.lastChild = index;
    return id;
}

void MemoryTree::Repaint()
{
    ++repaintCalls;
}

void MemoryTree::ExpandTopmost()
{
    ++expandCalls;
    if (!m_roots.empty())
        m_nodes[m_roots.front()].expanded = true;
}

MemoryTree::Node MemoryTree::At(NodeId id) const
{
    if (id >= m_nodes.size())
        throw std::out_of_range("MemoryTree::At: no such node");
    return View(id);
}

MemoryTree::Node MemoryTree::View(NodeId id) const
{
    const Record& r = m_nodes[id];
    Node node{std::string_view(m_text).substr(r.textOffset, r.textLength),
              {},
              r.parent == kNoIndex ? kNone : r.parent,
              r.depth,
              r.expanded};
    for (Index child = r.firstChild; child != kNoIndex; child = m_nodes[child].nextSibling)
        node.children.push_back(child);
    return node;
}

void MemoryTree::Walk(const std::function<void(const Node&)>& visit) const
{
    // Iterative, so a deeply nested list cannot exhaust the stack.
    std::vector<NodeId> pending(m_roots.rbegin(), m_roots.rend());
    while (!pending.empty()) {
        const Node node = View(pending.back());
        pending.pop_back();
        visit(node);
        pending.insert(pending.end(), node.children.rbegin(), node.children.rend());
    }
}

std::string MemoryTree::Outline() const
{
    std::string out;
    Walk([&out](const Node& node) {
        out.append(static_cast<std::size_t>(node.depth), '\t');
        out += node.text;
        out += '\n';
    });
    return out;
}
