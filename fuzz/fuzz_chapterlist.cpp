// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// Chapter list bytes through FillChapterTree, checked against a plain second reading of the
// line and level rules: same nodes, same parents, same error with the same partial tree; and the
// same bytes fed in pieces of varying size must give the same outline and error.
#include "course/chapterlistparser.h"
#include "course/errors.h"
#include "course/memorytree.h"
#include "course/util.h"
#include "require.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Parents are signed so a root can carry -1; every other parent is an index into RefTree::nodes.
constexpr long kNoParent = -1;

// depth counts ancestors, so a root has 0; children hold node indexes in the order they were
// added.
struct RefNode
{
    std::string text;
    long parent;
    std::size_t depth;
    std::vector<long> children;
};

// level is the count of leading TABs and SPACEs on the rejected line, and item is that line
// without them, matching LevelError's level() and item().
struct RefError
{
    std::size_t level;
    std::string item;
};

struct RefTree
{
    // Nodes sit in creation order, so each index is compared with the same index in MemoryTree.
    std::vector<RefNode> nodes;
    std::vector<long> roots;
    std::optional<RefError> error;
};

// Byte by byte: CR, LF and CR LF each end one line; a NUL ends everything.
std::vector<std::string> RefLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string current;
    bool open = false; // bytes seen since the last line end
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0')
            break;
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            open = false;
            // CR LF counts as one end, so "a\r\nb" gives two lines but "a\r\rb" gives three, the
            // middle one empty.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            current += c;
            open = true;
        }
    }
    // A trailing line end adds no empty line: "a\n" gives one line, "a\nb" gives two.
    if (open)
        lines.push_back(current);
    return lines;
}

RefTree RefBuild(const std::string& bytes)
{
    RefTree tree;
    const auto add = [&tree](long parent, const std::string& text) {
        const std::size_t depth = parent == kNoParent ? 0 : tree.nodes[parent].depth + 1;
        tree.nodes.push_back(RefNode{text, parent, depth, {}});
        const long id = static_cast<long>(tree.nodes.size()) - 1;
        if (parent == kNoParent)
            tree.roots.push_back(id);
        else
            tree.nodes[parent].children.push_back(id);
    };
    for (const std::string& line : RefLines(bytes)) {
        std::size_t level = 0;
        // Each TAB or SPACE is one level, mixed freely: a line starting with TAB then SPACE is at
        // level 2.
        while (level < line.size() && (line[level] == '\t' || line[level] == ' '))
            ++level;
        const std::string text = line.substr(level);
        // The first line always becomes a root, whatever its indent.
        if (tree.nodes.empty()) {
            add(kNoParent, text);
            continue;
        }
        const long last = static_cast<long>(tree.nodes.size()) - 1;
        const std::size_t depth = tree.nodes[last].depth;
        if (level == depth) {
            add(tree.nodes[last].parent, text);
        } else if (level == depth + 1) {
            add(last, text);
        } else if (level < depth) {
            // Shallower: climb to the ancestor at this level and add a sibling of it; from depth 3
            // to level 1 the climb visits depths 2 and 1. Since level < depth, it never passes the
            // roots.
            long ancestor = tree.nodes[last].parent;
            while (tree.nodes[ancestor].depth != level)
                ancestor = tree.nodes[ancestor].parent;
            add(tree.nodes[ancestor].parent, text);
        } else {
            // More than one level deeper is an error; the nodes added so far stay as the partial
            // tree the parser must also leave.
            tree.error = RefError{level, text};
            break;
        }
    }
    return tree;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const RefTree expected = RefBuild(bytes);

    MemoryTree tree;
    std::optional<RefError> error;
    bool added = false;
    try {
        added = FillChapterTree(bytes, tree);
    } catch (const LevelError& e) {
        error = RefError{static_cast<std::size_t>(e.level()), e.item()};
    }

    Require(error.has_value() == expected.error.has_value());
    if (error) {
        Require(error->level == expected.error->level);
        Require(error->item == expected.error->item);
    } else {
        // Without an error, FillChapterTree reports whether any node was added, which is false
        // only for empty input or input starting with NUL.
        Require(added == !expected.nodes.empty());
    }
    Require(tree.NodeCount() == expected.nodes.size());
    Require(tree.Roots().size() == expected.roots.size());
    for (std::size_t i = 0; i < expected.roots.size(); ++i)
        Require(tree.Roots()[i] == static_cast<std::size_t>(expected.roots[i]));
    for (std::size_t id = 0; id < expected.nodes.size(); ++id) {
        const MemoryTree::Node& node = tree.At(id);
        const RefNode& ref = expected.nodes[id];
        Require(node.text == ref.text);
        Require(static_cast<std::size_t>(node.depth) == ref.depth);
        Require(ref.parent == kNoParent ? node.parent == MemoryTree::kNone
                                        : node.parent == static_cast<std::size_t>(ref.parent));
        Require(node.children.size() == ref.children.size());
        for (std::size_t c = 0; c < ref.children.size(); ++c)
            Require(node.children[c] == static_cast<std::size_t>(ref.children[c]));
    }

    // Piece lengths from 1 to 16, chosen by the input's first byte.
    MemoryTree pieced;
    std::optional<RefError> piecedError;
    try {
        ChapterListParser parser(pieced);
        // The first length is data[0] % 16 + 1, and each next one is one more, wrapping from 16 to
        // 1: a first byte of 0x21 gives pieces of 2, 3, ..., 16, 1 bytes, with substr clipping the
        // last.
        std::size_t length = size ? data[0] % 16 + 1 : 1;
        for (std::size_t at = 0; at < size; at += length, length = length % 16 + 1)
            parser.Feed(std::string_view(bytes).substr(at, length));
        // Finish sits inside the try, so a LevelError raised there counts as the pieced error.
        Require(parser.Finish() == added);
    } catch (const LevelError& e) {
        piecedError = RefError{static_cast<std::size_t>(e.level()), e.item()};
    }
    Require(piecedError.has_value() == error.has_value());
    if (error)
        Require(piecedError->level == error->level && piecedError->item == error->item);
    // Comparing outlines catches state lost between Feed calls, such as a CR ending one piece and
    // its LF starting the next.
    Require(pieced.Outline() == tree.Outline());
    return 0;
}
