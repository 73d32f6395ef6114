// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "course/chapterlistparser.h"
#include "course/encry.h"
#include "course/errors.h"
#include "course/memorytree.h"
#include "course/str.h"
#include "course/util.h"
#include "tests/support/scratch.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// One load case: the bytes of a chapter list as stored in the scratch file, and the Outline text
// the tree must show afterwards; name becomes the test name through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct TreeRow
{
    const char* name;
    std::string chapterList;
    std::string outline; // depth in TABs, text, LF per node
};

// Googletest finds this through argument-dependent lookup, so a failure report names the row
// instead of dumping its raw bytes, which can hold NULs and non-ASCII bytes.
void PrintTo(const TreeRow& row, std::ostream* os)
{
    *os << row.name;
}

class ChapterListRules : public testing::TestWithParam<TreeRow>
{
};

TEST_P(ChapterListRules, BuildsTreeAndExpandsFirstRoot)
{
    const TreeRow& row = GetParam();
    const TempDir dir;
    MemoryTree tree;
    // The stale root must vanish: Outline is compared whole with the row's outline, so the load
    // has to clear what an earlier course left in the tree.
    tree.AddRoot("left over from the last course");
    LoadChapterTree(WriteScratch(dir, row.chapterList), tree);

    EXPECT_EQ(tree.Outline(), row.outline);
    // The load wraps its changes in exactly one BeginUpdate/EndUpdate pair and, when it succeeds,
    // never repaints; only a failed load repaints, as LevelErrors checks.
    EXPECT_EQ(tree.beginUpdateCalls, 1);
    EXPECT_EQ(tree.endUpdateCalls, 1);
    EXPECT_EQ(tree.repaintCalls, 0);
    // Expanding happens once, and only when something was built, and it must mark the first root;
    // an empty or NUL-only list leaves expandCalls at zero.
    if (tree.Empty()) {
        EXPECT_EQ(tree.expandCalls, 0);
    } else {
        EXPECT_EQ(tree.expandCalls, 1);
        EXPECT_TRUE(tree.At(tree.Roots().front()).expanded);
    }
}

// Rows built with the s suffix keep their embedded NULs, which a plain const char* literal would
// cut off. In "IndentedFirstLineIsRoot" the first line's indent is ignored, so "\t\tFirst" is a
// root. In "SpaceCountsLikeTab", " \tD" is depth 2. "CrCrLf" is a CR and then a CR LF, which makes
// two breaks and one empty line. "\n\r" is also two breaks. One final break adds nothing, while a
// second one adds an empty root. A NUL ends the whole list.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChapterListRules,
    testing::Values(TreeRow{"CourseWithTwoLessons",
                            "Course\r\n\tLesson one !@#$ movies/one.swf \r\n\tLesson two",
                            "Course\n\tLesson one !@#$ movies/one.swf \n\tLesson two\n"},
                    TreeRow{"Empty", "", ""}, TreeRow{"OnlyNul", "\0after"s, ""},
                    TreeRow{"IndentedFirstLineIsRoot", "\t\tFirst\n\tSecond", "First\n\tSecond\n"},
                    TreeRow{"EmptyLineIsEmptyRoot", "A\n\tB\n\nC", "A\n\tB\n\nC\n"},
                    TreeRow{"LoneLineBreakIsOneEmptyRoot", "\n", "\n"},
                    TreeRow{"SiblingAtDepthTwoThenRoot", "A\n\tB\n\t\tC\n\t\tD\nE",
                            "A\n\tB\n\t\tC\n\t\tD\nE\n"},
                    TreeRow{"ClimbToMiddleLevel", "A\n\tB\n\t\tC\n\t\t\tD\n\tE\n\t\tF",
                            "A\n\tB\n\t\tC\n\t\t\tD\n\tE\n\t\tF\n"},
                    TreeRow{"SpaceCountsLikeTab", "A\n B\n  C\n \tD", "A\n\tB\n\t\tC\n\t\tD\n"},
                    TreeRow{"TrailingBlanksKept", "A \t\n\tB  ", "A \t\n\tB  \n"},
                    TreeRow{"InnerBlanksAreText", "A\tB\n\tC D\t", "A\tB\n\tC D\t\n"},
                    TreeRow{"NulEndsText", "A\n\tB\0\n\tHidden\nAlso hidden"s, "A\n\tB\n"},
                    TreeRow{"CrCrLf", "x\r\r\ny", "x\n\ny\n"},
                    TreeRow{"LfCr", "x\n\ry", "x\n\ny\n"}, TreeRow{"LoneCr", "x\ry\r", "x\ny\n"},
                    TreeRow{"FinalCrLfAddsNothing", "x\r\n", "x\n"},
                    TreeRow{"TwoFinalBreaksAddOneEmptyLine", "x\n\n", "x\n\n"},
                    TreeRow{"GbkBytesAsTheyStand", "\xC4\xE3\xBA\xC3\n\t\x80\xFF"s,
                            "\xC4\xE3\xBA\xC3\n\t\x80\xFF\n"s}),
    [](const auto& info) { return std::string(info.param.name); });

// The pieces a list arrives in never show: cut at every point, and byte by byte.
TEST_P(ChapterListRules, SameTreeWhateverThePieces)
{
    const std::string& list = GetParam().chapterList;
    const std::string expected = GetParam().outline;
    // cut runs from 0 to size inclusive, so both an empty first piece and an empty second piece
    // are fed; a cut between CR and LF must still yield one break, not two.
    for (std::size_t cut = 0; cut <= list.size(); ++cut) {
        MemoryTree tree;
        ChapterListParser parser(tree);
        parser.Feed(std::string_view(list).substr(0, cut));
        parser.Feed(std::string_view(list).substr(cut));
        // Finish reports whether any node was built, so it must be false exactly for the rows
        // whose outline is empty.
        EXPECT_EQ(parser.Finish(), !expected.empty()) << "cut at " << cut;
        EXPECT_EQ(tree.Outline(), expected) << "cut at " << cut;
    }
    MemoryTree tree;
    ChapterListParser parser(tree);
    // Feeding single bytes splits every line and every CR LF pair; at a lone CR byte the parser
    // cannot yet know whether an LF follows, yet the outline must match the whole-list result.
    for (const char c : list)
        parser.Feed(std::string_view(&c, 1));
    parser.Finish();
    EXPECT_EQ(tree.Outline(), expected);
}

// A list many read pieces long: lines and CR LF pairs cross piece ends, one line spans several
// pieces, and every piece must decipher with the key where the whole file would have it.
TEST(ChapterTreeTest, LongListLoadsAsWhenParsedWhole)
{
    // The list starts with a root, and indents alternate between one and two tabs, so no line
    // jumps more than one level and every line is legal.
    std::string list = "Course\r\n";
    std::uint32_t seed = 12345;
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (int line = 0; list.size() < 1500000; ++line) {
        // A fixed-seed linear congruential step; uint32 arithmetic wraps modulo 2^32, so the same
        // list is built on every run.
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = line == 5000 ? 700000 : seed >> 22;
        list += line % 3 == 0 ? "\t" : "\t\t";
        list += std::string(length, static_cast<char>('a' + line % 26));
        // (seed >> 8) % 3 picks CR LF, LF or CR, so all three endings occur, and CR LF pairs land
        // across piece ends.
        list += ends[(seed >> 8) % 3];
    }
    MemoryTree whole;
    // This tree is parsed in memory with no file, and it serves as the reference.
    FillChapterTree(list, whole);

    const TempDir dir;
    MemoryTree tree;
    LoadChapterTree(WriteScratch(dir, list), tree);
    EXPECT_EQ(tree.NodeCount(), whole.NodeCount());
    // EXPECT_TRUE on the comparison keeps googletest from printing two multi-megabyte outlines
    // when they differ.
    EXPECT_TRUE(tree.Outline() == whole.Outline());
}

// MovieAddress takes what follows "!@#$" in a node's text, with the blanks around it dropped, so
// "Lesson one !@#$ movies/one.swf " gives "movies/one.swf". Text without the marker gives nullopt.
// The node text itself still holds the whole line.
TEST(ChapterTreeTest, FirstLessonCarriesItsMovieAddress)
{
    const TempDir dir;
    MemoryTree tree;
    LoadChapterTree(WriteScratch(dir, "Course\r\n\tLesson one !@#$ movies/one.swf \r\n\tTwo"),
                    tree);
    ASSERT_EQ(tree.Roots().size(), 1u);
    const auto& root = tree.At(tree.Roots().front());
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(MovieAddress(tree.At(root.children[0]).text), "movies/one.swf");
    EXPECT_EQ(MovieAddress(tree.At(root.children[1]).text), std::nullopt);
    EXPECT_EQ(MovieAddress(root.text), std::nullopt);
}

// Expected outcome of a list whose indentation jumps: the level and raw item text carried by
// LevelError, its what() message, and the outline left in the tree when the error is thrown.
struct LevelRow
{
    const char* name;
    std::string chapterList;
    int level;
    std::string item;
    std::string message;
    std::string partialOutline;
};

void PrintTo(const LevelRow& row, std::ostream* os)
{
    *os << row.name;
}

class LevelErrors : public testing::TestWithParam<LevelRow>
{
};

// Records the order of calls, and whether the scratch file is closed when the tree repaints.
class RecordingTree : public MemoryTree
{
public:
    // scratch is the file the loader reads; Repaint opens it exclusively to tell whether the
    // loader still holds it.
    explicit RecordingTree(std::string scratch) : m_scratch(std::move(scratch)) {}
    // Each override logs the call and then forwards to MemoryTree, so counts, outline and
    // expansion still behave as in the plain tree.
    void BeginUpdate() override { calls.push_back("begin"), MemoryTree::BeginUpdate(); }
    void EndUpdate() override { calls.push_back("end"), MemoryTree::EndUpdate(); }
    void Clear() override { calls.push_back("clear"), MemoryTree::Clear(); }
    void Repaint() override
    {
        // An exclusive open fails while another exclusive handle is open (see the Sharing rows),
        // so success here shows the loader closed its stream before repainting; the probe closes
        // again when the try block ends.
        try {
            FileStream probe(m_scratch, FileStream::OpenMode::ReadExclusive);
            calls.push_back("repaint after close");
        } catch (const FileOpenError&) {
            calls.push_back("repaint while open");
        }
        MemoryTree::Repaint();
    }
    void ExpandTopmost() override { calls.push_back("expand"), MemoryTree::ExpandTopmost(); }

    std::vector<std::string> calls;

private:
    std::string m_scratch;
};

// On a level error the load must throw, keep every node built before the bad line, leave the first
// root unexpanded, and repaint only after EndUpdate and after the scratch file is closed.
TEST_P(LevelErrors, KeepsNodesBeforeBadLineAndRepaints)
{
    const LevelRow& row = GetParam();
    const TempDir dir;
    const std::string scratch = WriteScratch(dir, row.chapterList);
    RecordingTree tree(scratch);
    try {
        LoadChapterTree(scratch, tree);
        FAIL() << "no level error";
    } catch (const LevelError& e) {
        EXPECT_EQ(e.level(), row.level);
        EXPECT_EQ(e.item(), row.item);
        EXPECT_EQ(std::string(e.what()), row.message);
    }
    EXPECT_EQ(tree.Outline(), row.partialOutline);
    // Every row has at least one root before its bad line, so front() is valid.
    EXPECT_FALSE(tree.At(tree.Roots().front()).expanded);
    EXPECT_EQ(tree.calls,
              (std::vector<std::string>{"begin", "clear", "end", "repaint after close"}));
}

// A level may deepen by only one per line. In "TwoBelowRoot", Two is at depth 0 and the next line
// has three tabs, so the error carries level 3 and the item "Deep  " with its blanks, and "Never"
// is never added. Spaces count as levels too. item() gives the stored bytes, while what() shows
// them converted to UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Rows, LevelErrors,
    testing::Values(LevelRow{"TwoBelowRoot", "Course\n\tOne\nTwo\n\t\t\tDeep  \nNever", 3, "Deep  ",
                             "Invalid level (3) for item \"Deep  \"", "Course\n\tOne\nTwo\n"},
                    LevelRow{"TwoTabsAfterRoot", "Course\r\n\t\tLesson", 2, "Lesson",
                             "Invalid level (2) for item \"Lesson\"", "Course\n"},
                    LevelRow{"TwoSpacesAfterRoot", "Course\n  Lesson", 2, "Lesson",
                             "Invalid level (2) for item \"Lesson\"", "Course\n"},
                    LevelRow{"ItemShownAsUtf8", "A\n\t\t\xC4\xE3\xBA\xC3"s, 2, "\xC4\xE3\xBA\xC3"s,
                             "Invalid level (2) for item \"你好\"", "A\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// On success, the expand comes after EndUpdate, and no repaint happens at all.
TEST(ChapterTreeTest, SuccessfulLoadExpandsAfterResumingAndClosing)
{
    const TempDir dir;
    const std::string scratch = WriteScratch(dir, "A\n\tB");
    RecordingTree tree(scratch);
    LoadChapterTree(scratch, tree);
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"begin", "clear", "end", "expand"}));
    // The loader has released the scratch file, so an exclusive open succeeds.
    EXPECT_NO_THROW(FileStream(scratch, FileStream::OpenMode::ReadExclusive));
}

// The scratch file is opened before the tree is touched. A missing file and a file held
// exclusively elsewhere both throw FileOpenError with no BeginUpdate call, and the old root stays.
TEST(ChapterTreeTest, UnopenableScratchLeavesTreeAsItWas)
{
    const TempDir dir;
    MemoryTree tree;
    tree.AddRoot("kept");
    const std::string missing = dir.File("98981293.amg");
    try {
        LoadChapterTree(missing, tree);
        FAIL() << "loaded a missing file";
    } catch (const FileOpenError& e) {
        EXPECT_STREQ(e.what(),
                     ("Cannot open file \"" + missing + "\". No such file or directory").c_str());
    }

    const std::string scratch = WriteScratch(dir, "New");
    {
        // The holder's exclusive handle is released when this block ends.
        const FileStream holder(scratch, FileStream::OpenMode::ReadExclusive);
        EXPECT_THROW(LoadChapterTree(scratch, tree), FileOpenError);
    }
    EXPECT_EQ(tree.Outline(), "kept\n");
    EXPECT_EQ(tree.beginUpdateCalls, 0);
    EXPECT_EQ(tree.expandCalls, 0);
}

} // namespace
