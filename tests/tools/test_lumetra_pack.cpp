// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "base/codepage.h"
#include "tests/support/tempdir.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace std::string_literals;

// The parent's environment, copied into the child's with TMPDIR replaced.
extern char** environ;

namespace {

struct Outcome
{
    // Stays -1 when posix_spawn fails, so a failed start never looks like a normal exit code.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs lumetra-pack with args; its scratch files go to scratchDir.
Outcome RunPack(const TempDir& scratchDir, const std::vector<std::string>& args)
{
    // Output is captured in a separate folder, so scratchDir holds only what the tool itself
    // leaves behind.
    const TempDir capture;
    const std::string outPath = capture.File("stdout");
    const std::string errPath = capture.File("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions run in the child, pointing its stdout (1) and stderr (2) at the capture
    // files.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    std::vector<std::string> env;
    // Every existing TMPDIR entry is dropped and one pointing at scratchDir is added, so the
    // tool's scratch files land where tests check that nothing is left.
    for (char** e = environ; *e; ++e) {
        if (std::string_view(*e).substr(0, 7) != "TMPDIR=")
            env.emplace_back(*e);
    }
    env.push_back("TMPDIR=" + scratchDir.path());
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // argv[0] is the tool's own path, followed by the given arguments and a terminating null.
    std::vector<std::string> argStore{LUMETRA_PACK_PATH};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid;
    Outcome outcome;
    if (posix_spawn(&pid, LUMETRA_PACK_PATH, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Death by a signal is reported shell-style as 128 plus the signal number; for example,
        // signal 11 gives 139.
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = ReadAll(outPath);
    outcome.err = ReadAll(errPath);
    return outcome;
}

// Four bytes of n, least significant first. For example, 14 gives 0E 00 00 00, and -5 gives FB FF
// FF FF through the unsigned cast.
std::string Trailer(std::int32_t n)
{
    const auto u = static_cast<std::uint32_t>(n);
    return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
            static_cast<char>(u >> 24)};
}

bool IsEmptyDir(const std::string& path)
{
    return std::filesystem::is_empty(path);
}

constexpr std::string_view kPicture = "\xFF\xD8\xFF\xE0 not really a jpeg";

class PackTest : public testing::Test
{
protected:
    // Every run shares this fixture's scratch folder as its TMPDIR.
    Outcome Run(const std::vector<std::string>& args) { return RunPack(scratch, args); }

    TempDir dir;
    TempDir scratch;
};

struct ContentRow
{
    const char* name;
    // With raw set, build gets --raw and the chapters are stored byte for byte; otherwise they are
    // converted to GB18030.
    bool raw;
    std::string chapters; // as given to build
    std::string tree;     // expected stdout of tree
    std::string movies;   // expected stdout of movies
};

// Lets gtest name a failing parameter by its row name instead of dumping its bytes.
void PrintTo(const ContentRow& row, std::ostream* os)
{
    *os << row.name;
}

class PackContent : public PackTest, public testing::WithParamInterface<ContentRow>
{
};

// Builds a package from the row, checks its byte layout, then checks what each read command
// prints.
TEST_P(PackContent, BuildThenReadBack)
{
    const ContentRow& row = GetParam();
    const std::string picture = dir.Write("cover.jpeg", kPicture);
    const std::string chapters = dir.Write("chapters.txt", row.chapters);
    const std::string package = dir.File("course.jpeg");
    std::vector<std::string> build{"build"};
    if (row.raw)
        build.push_back("--raw");
    build.insert(build.end(), {picture, chapters, package});
    const Outcome built = Run(build);
    ASSERT_EQ(built.exitCode, 0) << built.err;
    EXPECT_EQ(built.out + built.err, "");

    // The stored list is the raw bytes for --raw rows and the GB18030 conversion otherwise.
    const std::string list = row.raw ? row.chapters : Utf8ToGb18030(row.chapters);
    const std::string bytes = ReadAll(package);
    EXPECT_EQ(bytes.substr(0, kPicture.size()), kPicture);
    EXPECT_EQ(bytes.size(), kPicture.size() + list.size() + 4);
    // The trailer counts the list plus its own 4 bytes. A 10-byte list, for example, gives a
    // trailer value of 14, and the file is picture, list, trailer.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), Trailer(static_cast<int>(list.size() + 4)));

    const Outcome tree = Run({"tree", package});
    EXPECT_EQ(tree.exitCode, 0);
    EXPECT_EQ(tree.out, row.tree);
    EXPECT_EQ(tree.err, "");

    const Outcome movies = Run({"movies", package});
    EXPECT_EQ(movies.exitCode, 0);
    EXPECT_EQ(movies.out, row.movies);
    EXPECT_EQ(movies.err, "");

    // "-" as the output sends the extracted list to stdout.
    const Outcome extracted = Run({"extract", package, "-"});
    EXPECT_EQ(extracted.exitCode, 0);
    EXPECT_EQ(extracted.out, list);
    // None of the three read commands may leave a scratch file behind.
    EXPECT_TRUE(IsEmptyDir(scratch.path()));
}

// The rows show that CR, LF, CRLF and LFCR each end one line, and that every output line ends with
// LF. Each space or tab is one level, and the first line's indent is dropped. Text after a NUL is
// ignored. A movie is whatever follows the first "!@#$", trimmed, so a line with nothing after the
// marker prints an empty movie line, while a line without the exact marker prints none.
// Undecodable raw bytes show as U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Rows, PackContent,
    testing::Values(
        ContentRow{"CourseWithTwoLessons", false,
                   "韩国语入门\r\n\t第一课 !@#$ movies/1.swf \r\n\t第二课!@#$movies/2.swf\r\n",
                   "韩国语入门\n\t第一课 !@#$ movies/1.swf \n\t第二课!@#$movies/2.swf\n",
                   "movies/1.swf\nmovies/2.swf\n"},
        ContentRow{"Empty", false, "", "", ""},
        ContentRow{"CrCrLfAndLfCr", false, "x\r\r\ny\n\rz\rw", "x\n\ny\n\nz\nw\n", ""},
        ContentRow{"SpaceAndTabEachOneLevel", false, "A\n B\n \tC\n\t D\nE",
                   "A\n\tB\n\t\tC\n\t\tD\nE\n", ""},
        ContentRow{"FirstLineIndentedIsRoot", false, "\t\tA\n\tB", "A\n\tB\n", ""},
        ContentRow{"NulEndsText", true, "A\n\tB !@#$ b.swf\0\tHidden !@#$ h.swf\n"s,
                   "A\n\tB !@#$ b.swf\n", "b.swf\n"},
        ContentRow{"MarkerRules", false,
                   "T\n\ta!@#$b!@#$c\n\tends!@#$\n\tblanks!@#$ \t \n\tlower !@#x\n\tno marker",
                   "T\n\ta!@#$b!@#$c\n\tends!@#$\n\tblanks!@#$ \t \n\tlower !@#x\n\tno marker\n",
                   "b!@#$c\n\n\n"},
        // Korean and anything else beyond code page 936 is stored in four-byte sequences.
        ContentRow{"KoreanStored", false,
                   "한국어 발음 韩国语\n\t第1课 元音 ㅏ ㅓ!@#$ movies\\모음.webm\n\t😀 \U0001F1F0",
                   "한국어 발음 韩国语\n\t第1课 元音 ㅏ ㅓ!@#$ movies\\모음.webm\n\t😀 \U0001F1F0\n",
                   "movies\\모음.webm\n"},
        ContentRow{"RawGbkShownAsUtf8", true, "\xC4\xE3\xBA\xC3\n\t\xFF!@#$\xC4\xE3.swf"s,
                   "你好\n\t\uFFFD!@#$你.swf\n", "你.swf\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// B is at level 1 and "课 x" jumps to level 3. Both commands print what came before, report the
// level on stderr and exit 1, never reaching D.
TEST_F(PackTest, LevelErrorPrintsPartialTree)
{
    const std::string package = dir.File("course.jpeg");
    const Outcome built =
        Run({"build", dir.Write("p", "P"),
             dir.Write("c.txt", "A\n\tB !@#$ b.swf\n\t\t\t课 x\nD !@#$ d.swf"), package});
    ASSERT_EQ(built.exitCode, 0) << built.err;

    const Outcome tree = Run({"tree", package});
    EXPECT_EQ(tree.exitCode, 1);
    EXPECT_EQ(tree.out, "A\n\tB !@#$ b.swf\n");
    EXPECT_EQ(tree.err, "Invalid level (3) for item \"课 x\"\n");

    const Outcome movies = Run({"movies", package});
    EXPECT_EQ(movies.exitCode, 1);
    EXPECT_EQ(movies.out, "b.swf\n");
    EXPECT_EQ(movies.err, "Invalid level (3) for item \"课 x\"\n");
    EXPECT_TRUE(IsEmptyDir(scratch.path()));
}

struct MalformedRow
{
    const char* name;
    std::string package;
};

void PrintTo(const MalformedRow& row, std::ostream* os)
{
    *os << row.name;
}

class UnusablePackage : public PackTest, public testing::WithParamInterface<MalformedRow>
{
};

// Each read command on an unusable package must exit 1 with nothing on stdout and the same
// one-line message.
TEST_P(UnusablePackage, ReportsNoValidData)
{
    const std::string package = dir.Write("course.jpeg", GetParam().package);
    const std::string output = dir.Write("out.txt", "old");
    for (const auto& args : std::vector<std::vector<std::string>>{{"tree", package},
                                                                  {"movies", package},
                                                                  {"extract", package, "-"},
                                                                  {"extract", package, output}}) {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 1) << args[0];
        EXPECT_EQ(outcome.out, "") << args[0];
        EXPECT_EQ(outcome.err, "未能取得有效数据\n") << args[0];
    }
    // A failed extract to a file must leave that file's earlier content in place.
    EXPECT_EQ(ReadAll(output), "old");
    EXPECT_TRUE(IsEmptyDir(scratch.path()));
}

// The trailer must point inside the file. "picture" plus a trailer is 11 bytes, so a value of 12
// would start the list one byte before the file. A value of 3 or less cannot even cover the
// trailer itself, and two bytes are shorter than any trailer.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnusablePackage,
    testing::Values(MalformedRow{"Empty", ""}, MalformedRow{"TwoBytes", "\x04\x00"s},
                    MalformedRow{"TrailerZero", "picture" + Trailer(0)},
                    MalformedRow{"TrailerThree", "picture" + Trailer(3)},
                    MalformedRow{"TrailerNegative", "picture" + Trailer(-5)},
                    MalformedRow{"TrailerPastStart", "picture" + Trailer(12)},
                    MalformedRow{"TrailerHuge", "picture" + Trailer(INT32_MAX)}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file is reported like an unusable one.
TEST_F(PackTest, MissingPackageReportsNoValidData)
{
    const Outcome outcome = Run({"tree", dir.File("missing.jpeg")});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "未能取得有效数据\n");
}

// Extracting to a path overwrites the earlier file with the exact stored bytes, NUL and CRLF
// included.
TEST_F(PackTest, ExtractWritesOutputFile)
{
    const std::string package = dir.File("course.jpeg");
    ASSERT_EQ(
        Run({"build", "--raw", dir.Write("p", "P"), dir.Write("c", "A\0b\r\n"s), package}).exitCode,
        0);
    const std::string output = dir.Write("list.txt", "previous");
    const Outcome outcome = Run({"extract", package, output});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(ReadAll(output), "A\0b\r\n"s);
}

struct BuildFailureRow
{
    const char* name;
    // An empty picture stands for a path that does not exist, and the same holds for chapters.
    std::string picture;   // "" = missing
    std::string chapters;  // "" = missing
    std::string outputDir; // relative to the test folder
    std::string message;   // expected part of the one stderr line
};

void PrintTo(const BuildFailureRow& row, std::ostream* os)
{
    *os << row.name;
}

class BuildFailure : public PackTest, public testing::WithParamInterface<BuildFailureRow>
{
};

TEST_P(BuildFailure, OneLineAndOutputUnchanged)
{
    const BuildFailureRow& row = GetParam();
    // An empty field gives a path to a file that is never written, so build sees it missing.
    const std::string picture =
        row.picture.empty() ? dir.File("none.jpeg") : dir.Write("p.jpeg", row.picture);
    const std::string chapters =
        row.chapters.empty() ? dir.File("none.txt") : dir.Write("c.txt", row.chapters);
    // "nowhere/" names a subfolder that does not exist. With an empty outputDir, a package already
    // in place checks that a failed build keeps it.
    const std::string output = dir.File(row.outputDir + "course.jpeg");
    if (row.outputDir.empty())
        dir.Write("course.jpeg", "existing package");

    const Outcome outcome = Run({"build", picture, chapters, output});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    ASSERT_FALSE(outcome.err.empty());
    // Exactly one line: the only newline is the last character.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    EXPECT_NE(outcome.err.find(row.message), std::string::npos) << outcome.err;
    if (row.outputDir.empty()) {
        EXPECT_EQ(ReadAll(dir.File("course.jpeg")), "existing package");
    }
    // Nothing half-written is left beside the output.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // Counts what should remain: the earlier package when one was written, plus each input file
    // that exists. MissingPicture, for example, expects 1 + 0 + 1 = 2; anything more is a leftover
    // partial file.
    EXPECT_EQ(files,
              std::size_t{row.outputDir.empty()} + !row.picture.empty() + !row.chapters.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BuildFailure,
    testing::Values(
        BuildFailureRow{"MissingPicture", "", "A", "", "No such file or directory"},
        BuildFailureRow{"MissingChapters", "P", "", "", "No such file or directory"},
        BuildFailureRow{"UnrepresentableNamesItsLine", "P", "Course\r\n\tOne\r\n\tTwo \uE78D\r\n",
                        "", "c.txt line 3: character U+E78D"},
        BuildFailureRow{"InvalidUtf8NamesItsLine", "P", "A\n\xFF\n"s, "",
                        "c.txt line 2: invalid UTF-8 byte 0xFF"},
        BuildFailureRow{"OutputFolderMissing", "P", "A", "nowhere/", "Cannot write file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lists made before GB18030 held only code page 936 characters; they are stored byte for byte as
// then, € as its single byte included.
TEST_F(PackTest, Cp936TextStoredAsBefore)
{
    const std::string package = dir.File("course.jpeg");
    ASSERT_EQ(
        Run({"build", dir.Write("p", "P"), dir.Write("c", "你好 €5\r\n\t丂!@#$ 课.swf"), package})
            .exitCode,
        0);
    EXPECT_EQ(Run({"extract", package, "-"}).out, "\xC4\xE3\xBA\xC3 \x80"
                                                  "5\r\n\t\x81\x40!@#$ \xBF\xCE.swf");
}

TEST_F(PackTest, BuildSkipsUtf8ByteOrderMark)
{
    const std::string package = dir.File("course.jpeg");
    // The UTF-8 byte order mark is dropped before conversion, so tree prints only the text.
    ASSERT_EQ(
        Run({"build", dir.Write("p", "P"), dir.Write("c", "\xEF\xBB\xBF你好"), package}).exitCode,
        0);
    EXPECT_EQ(Run({"tree", package}).out, "你好\n");
}

struct UsageRow
{
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const UsageRow& row, std::ostream* os)
{
    *os << row.name;
}

class UsageErrors : public PackTest, public testing::WithParamInterface<UsageRow>
{
};

// Wrong arguments exit 2 with the usage text on stderr and nothing on stdout.
TEST_P(UsageErrors, PrintUsageAndExitTwo)
{
    const Outcome outcome = Run(GetParam().args);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("Usage: lumetra-pack"), std::string::npos);
}

// build takes exactly three paths, optionally after --raw, and each read command has a fixed
// number of arguments. Any other count or command is a usage error.
INSTANTIATE_TEST_SUITE_P(Rows, UsageErrors,
                         testing::Values(UsageRow{"NoArguments", {}},
                                         UsageRow{"UnknownCommand", {"pack", "x"}},
                                         UsageRow{"BuildTooFew", {"build", "a", "b"}},
                                         UsageRow{"BuildRawTooFew", {"build", "--raw", "a", "b"}},
                                         UsageRow{"BuildTooMany", {"build", "a", "b", "c", "d"}},
                                         UsageRow{"TreeWithoutPackage", {"tree"}},
                                         UsageRow{"MoviesTwoPackages", {"movies", "a", "b"}},
                                         UsageRow{"ExtractWithoutOutput", {"extract", "a"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackTest, HelpGoesToStdout)
{
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    // rfind with position 0 only matches at the start, so this checks that stdout begins with the
    // usage line.
    EXPECT_EQ(outcome.out.rfind("Usage: lumetra-pack", 0), 0u);
    EXPECT_EQ(outcome.err, "");
}

} // namespace
