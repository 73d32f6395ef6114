// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "course/memorytree.h"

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
    m_nodes.clear();
    m_roots.clear();
}

MemoryTree::NodeId MemoryTree::AddRoot(std::string_view text)
{
    const NodeId id = m_nodes.size();
    m_nodes.push_back(Node{std::string(text), {}, kNone, 0, false});
    m_roots.push_back(id);
    return id;
}

MemoryTree::NodeId MemoryTree::AddChild(NodeId parent, std::string_view text)
{
    const NodeId id = m_nodes.size();
    const int depth = m_nodes.at(parent).depth + 1;
    m_nodes.push_back(Node{std::string(text), {}, parent, depth, false});
    m_nodes[parent].children.push_back(id);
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

void MemoryTree::Walk(const std::function<void(const Node&)>& visit) const
{
    for (const NodeId root : m_roots)
        WalkFrom(root, visit);
}

void MemoryTree::WalkFrom(NodeId id, const std::function<void(const Node&)>& visit) const
{
    // Iterative, so a deeply nested list cannot exhaust the stack.
    std::vector<NodeId> pending{id};
    while (!pending.empty()) {
        const Node& node = m_nodes[pending.back()];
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
