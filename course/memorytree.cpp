// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "memorytree.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// The update, repaint and expand calls only count how the tree was driven. Nothing here is drawn.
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
    // clearCalls counts this call. The other counters keep their values across a Clear.
    ++clearCalls;
    m_text.clear();
    m_nodes.clear();
    m_roots.clear();
    m_expanded.clear();
    m_children.reset();
}

MemoryTree::NodeId MemoryTree::Append(Index parent, std::string_view text)
{
    // Ids are positions in m_nodes, so they run 0, 1, 2… in the order the nodes were added.
    const NodeId id = m_nodes.size();
    // Both ids and text offsets must stay below kNoIndex, because that value marks "no parent".
    // The text size after the append must also fit, since it is the end of the last node's text.
    if (id >= kNoIndex || m_text.size() + text.size() >= kNoIndex)
        throw std::length_error("MemoryTree: too many nodes or too much text");
    // The offset is taken before the text is appended, so it is where this text starts. View finds
    // the end at the next record's offset.
    m_nodes.push_back(Record{static_cast<Index>(m_text.size()), parent});
    m_text += text;
    // Any append makes the cached child lists stale. They are rebuilt on the next look.
    m_children.reset();

    // A long load writes tens of megabytes in small appends, which the processor does not fetch
    // ahead on its own: asking for the lines a kilobyte ahead keeps the writes from waiting.
    constexpr std::size_t kAhead = 1024;
    // The prefetch is only issued inside the reserved capacity, so no address past the allocation
    // is named. The arguments ask for write access with no reuse expected.
    if (m_text.size() + kAhead < m_text.capacity())
        __builtin_prefetch(m_text.data() + m_text.size() + kAhead, 1, 0);
    // With 8-byte records, this is 128 records ahead.
    constexpr std::size_t kRecordsAhead = kAhead / sizeof(Record);
    if (m_nodes.size() + kRecordsAhead < m_nodes.capacity())
        __builtin_prefetch(m_nodes.data() + m_nodes.size() + kRecordsAhead, 1, 0);
    return id;
}

MemoryTree::NodeId MemoryTree::AddRoot(std::string_view text)
{
    const NodeId id = Append(kNoIndex, text);
    m_roots.push_back(id);
    return id;
}

MemoryTree::NodeId MemoryTree::AddChild(NodeId parent, std::string_view text)
{
    if (parent >= m_nodes.size())
        throw std::out_of_range("MemoryTree::AddChild: no such parent");
    // The cast keeps the value, because parent is below m_nodes.size(), which Append keeps below
    // kNoIndex.
    return Append(static_cast<Index>(parent), text);
}

void MemoryTree::Repaint()
{
    ++repaintCalls;
}

void MemoryTree::ExpandTopmost()
{
    ++expandCalls;
    // The first root is marked expanded at most once, however often this is called.
    if (!m_roots.empty() &&
        std::find(m_expanded.begin(), m_expanded.end(), m_roots.front()) == m_expanded.end())
        m_expanded.push_back(m_roots.front());
}

MemoryTree::Node MemoryTree::At(NodeId id) const
{
    if (id >= m_nodes.size())
        throw std::out_of_range("MemoryTree::At: no such node");
    return View(id, DepthOf(id));
}

// The depth is counted by following parent links up to a root, so the cost grows with depth. Walk
// passes depths down instead.
int MemoryTree::DepthOf(NodeId id) const
{
    int depth = 0;
    for (Index up = m_nodes[id].parent; up != kNoIndex; up = m_nodes[up].parent)
        ++depth;
    return depth;
}

const MemoryTree::ChildIndex& MemoryTree::Children() const
{
    if (!m_children) {
        // Counted, summed, then placed: ids go in ascending, which is the order they were added.
        auto index = std::make_unique<ChildIndex>();
        // For parents [none,0,0,1], the counts at parent+1 give begin [0,2,1,0,0]. The running sum
        // makes this [0,2,3,3,3], and placing ids 1, 2, 3 gives ids [1,2,3]. Node 0's children are
        // then ids[0..2), which is 1 and 2, and node 1's child is ids[2..3), which is 3.
        index->begin.assign(m_nodes.size() + 1, 0);
        for (const Record& r : m_nodes)
            if (r.parent != kNoIndex)
                ++index->begin[r.parent + 1];
        for (std::size_t i = 1; i < index->begin.size(); ++i)
            index->begin[i] += index->begin[i - 1];
        index->ids.resize(index->begin.back());
        std::vector<Index> next(index->begin.begin(), index->begin.end() - 1);
        for (std::size_t id = 0; id < m_nodes.size(); ++id)
            if (m_nodes[id].parent != kNoIndex)
                index->ids[next[m_nodes[id].parent]++] = static_cast<Index>(id);
        m_children = std::move(index);
    }
    return *m_children;
}

MemoryTree::Node MemoryTree::View(NodeId id, int depth) const
{
    const Record& r = m_nodes[id];
    // Texts lie in the order added, so a text ends at the next node's offset. The last node's text
    // ends at the end of the buffer.
    const std::size_t textEnd =
        id + 1 < m_nodes.size() ? m_nodes[id + 1].textOffset : m_text.size();
    const ChildIndex& children = Children();
    // The children are copied, so they survive a rebuild of the index, but the text is a view into
    // m_text.
    return Node{std::string_view(m_text).substr(r.textOffset, textEnd - r.textOffset),
                std::vector<NodeId>(children.ids.begin() + children.begin[id],
                                    children.ids.begin() + children.begin[id + 1]),
                r.parent == kNoIndex ? kNone : r.parent, depth,
                std::find(m_expanded.begin(), m_expanded.end(), id) != m_expanded.end()};
}

void MemoryTree::Walk(const std::function<void(const Node&)>& visit) const
{
    // Iterative, so a deeply nested list cannot exhaust the stack.
    std::vector<std::pair<NodeId, int>> pending;
    // Roots and children are pushed in reverse, so the stack pops them first-to-last, giving
    // pre-order in the order added.
    for (auto root = m_roots.rbegin(); root != m_roots.rend(); ++root)
        pending.emplace_back(*root, 0);
    while (!pending.empty()) {
        const auto [id, depth] = pending.back();
        pending.pop_back();
        const Node node = View(id, depth);
        visit(node);
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
            pending.emplace_back(*child, depth + 1);
    }
}

std::string MemoryTree::Outline() const
{
    std::string out;
    // Depth as leading TABs with LF line ends is the layout ChapterListParser reads.
    Walk([&out](const Node& node) {
        out.append(static_cast<std::size_t>(node.depth), '\t');
        out += node.text;
        out += '\n';
    });
    return out;
}
