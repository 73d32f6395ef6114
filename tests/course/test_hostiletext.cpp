// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// Chapter lists nobody would write by hand: every byte value, megabyte lines, ten thousand levels,
// a million lines. None may crash, recurse without bound or lose a byte.
#include "base/codepage.h"
#include "course/encry.h"
#include "course/errors.h"
#include "course/memorytree.h"
#include "course/str.h"
#include "course/util.h"
#include "tests/support/scratch.h"
#include "tests/support/tempdir.h"

#include <functional>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <sys/resource.h>

namespace {

// Runs work on a thread with a 256 KiB stack and waits for it.
void RunOnSmallStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    ASSERT_EQ(::pthread_attr_init(&attributes), 0);
    ASSERT_EQ(::pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    const auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(
        ::pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    ::pthread_join(thread, nullptr);
    ::pthread_attr_destroy(&attributes);
}

// Every byte that may stand inside a node text: all but NUL, CR and LF.
std::string EveryTextByte()
{
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    }
    return bytes;
}

TEST(HostileTextTest, EveryByteValueSurvivesTheRoad)
{
    const TempDir dir;
    const std::string bytes = EveryTextByte();
    const std::string list = "x" + bytes + "\n\t" + "Lesson !@#$" + bytes;
    MemoryTree tree;
    LoadChapterTree(WriteScratch(dir, list), tree);

    ASSERT_EQ(tree.NodeCount(), 2u);
    EXPECT_EQ(tree.At(0).text, "x" + bytes);
    EXPECT_EQ(tree.At(1).text, "Lesson !@#$" + bytes);
    // bytes starts with 0x01..0x20 blanks, which the address drops; nothing at its end is blank.
    EXPECT_EQ(MovieAddress(tree.At(1).text), bytes.substr(bytes.find('!')));
    EXPECT_FALSE(Gb18030ToUtf8(tree.At(0).text).empty());
}

TEST(HostileTextTest, EveryByteValueInTheLevelError)
{
    const std::string bytes = EveryTextByte();
    MemoryTree tree;
    try {
        FillChapterTree("A\n\t\tx" + bytes, tree);
        FAIL() << "no level error";
    } catch (const LevelError& e) {
        EXPECT_EQ(e.level(), 2);
        EXPECT_EQ(e.item(), "x" + bytes);
        EXPECT_EQ(std::string(e.what()).rfind("Invalid level (2) for item \"x", 0), 0u);
    }
}

TEST(HostileTextTest, MegabyteLinesKeepEveryByte)
{
    const TempDir dir;
    const std::string title(1 << 20, '\xB0');
    const std::string address = "movies/" + std::string(1 << 20, 'a') + ".swf";
    MemoryTree tree;
    LoadChapterTree(WriteScratch(dir, title + "\r\n\tLesson !@#$ " + address + " \r\n"), tree);

    ASSERT_EQ(tree.NodeCount(), 2u);
    EXPECT_EQ(tree.At(0).text, title);
    EXPECT_EQ(MovieAddress(tree.At(1).text), address);
    EXPECT_TRUE(tree.At(0).expanded);
}

// Each line one level deeper than the last: a single chain 10 000 nodes deep.
TEST(HostileTextTest, TenThousandLevelsBuiltOneByOne)
{
    constexpr int kLevels = 10000;
    std::string list;
    for (int level = 0; level < kLevels; ++level)
        list += std::string(level, level % 2 ? ' ' : '\t') + "L" + std::to_string(level) + "\n";
    list += "back at the top";

    const TempDir dir;
    const std::string scratch = WriteScratch(dir, list);
    MemoryTree tree;
    // Recursion per level would need megabytes of stack; 256 KiB must do.
    RunOnSmallStack([&] { LoadChapterTree(scratch, tree); });
    ASSERT_EQ(tree.NodeCount(), kLevels + 1u);
    EXPECT_EQ(tree.At(kLevels - 1).depth, kLevels - 1);
    EXPECT_EQ(tree.Roots().size(), 2u);

    int visited = 0;
    bool inOrder = true;
    std::string outline;
    RunOnSmallStack([&] {
        tree.Walk([&](const MemoryTree::Node& node) {
            if (visited < kLevels)
                inOrder = inOrder && node.depth == visited;
            ++visited;
        });
        outline = tree.Outline();
    });
    EXPECT_EQ(visited, kLevels + 1);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(outline.substr(outline.size() - 16), "back at the top\n");

    // Two levels too deep at the bottom of the chain.
    MemoryTree partial;
    int level = 0;
    RunOnSmallStack([&] {
        try {
            FillChapterTree(
                list.substr(0, list.rfind("back")) + std::string(kLevels + 1, '\t') + "x", partial);
        } catch (const LevelError& e) {
            level = e.level();
        }
    });
    EXPECT_EQ(level, kLevels + 1);
    EXPECT_EQ(partial.NodeCount(), static_cast<std::size_t>(kLevels));
}

TEST(HostileTextTest, MillionLines)
{
    constexpr int kLines = 1000000;
    std::string list = "Course\r\n";
    for (int i = 1; i < kLines; ++i)
        list += i % 1000 == 1 ? "\tUnit\r\n" : "\t\tLesson !@#$ m.swf\r\n";

    const TempDir dir;
    MemoryTree tree;
    LoadChapterTree(WriteScratch(dir, list), tree);
    EXPECT_EQ(tree.NodeCount(), static_cast<std::size_t>(kLines));
    std::size_t entries = 0;
    tree.Walk([&entries](const MemoryTree::Node& node) {
        entries += MovieAddress(node.text) == "m.swf";
    });
    EXPECT_EQ(entries, kLines - 1u - kLines / 1000u);
    EXPECT_EQ(tree.At(tree.Roots().front()).children.size(), kLines / 1000u);

    // Memory stays proportional to the list: well under a kilobyte per line even with
    // sanitizer redzones.
    rusage usage{};
    ASSERT_EQ(::getrusage(RUSAGE_SELF, &usage), 0);
    RecordProperty("peak_rss_kib", static_cast<int>(usage.ru_maxrss));
    EXPECT_LT(usage.ru_maxrss, 1024L * 1024L);
}

} // namespace
