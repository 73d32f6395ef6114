// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "course/encry.h"
#include "course/errors.h"
#include "course/filestream.h"
#include "course/util.h"
#include "tests/support/tempdir.h"

#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

// The four bytes of n, lowest first, as the package trailer stores them: Trailer(14) is 0x0E
// followed by three zero bytes, and Trailer(-1) is four 0xFF bytes.
std::string Trailer(std::int32_t n)
{
    const auto u = static_cast<std::uint32_t>(n);
    return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
            static_cast<char>(u >> 24)};
}

// Written into the scratch file beforehand, so any truncation or write by a failing extraction
// shows.
constexpr std::string_view kOldScratch = "previous scratch content";

struct MalformedRow
{
    const char* name;
    std::string package;
};

void PrintTo(const MalformedRow& row, std::ostream* os)
{
    *os << row.name;
}

class MalformedPackage : public testing::TestWithParam<MalformedRow>
{
};

// Both package and scratch are compared after the call: a refused package must change neither
// file.
TEST_P(MalformedPackage, FailsAndLeavesScratchUntouched)
{
    const TempDir dir;
    const std::string package = dir.Write("course.jpeg", GetParam().package);
    const std::string scratch = dir.Write("98981293.amg", kOldScratch);
    EXPECT_FALSE(ExtractPayload(package, scratch));
    EXPECT_EQ(ReadAll(scratch), kOldScratch);
    EXPECT_EQ(ReadAll(package), GetParam().package);
}

// The trailer holds the payload length plus its own 4 bytes (see WellFormedPackage), so 0 to 3 and
// negatives are impossible. "picture" plus the trailer is 11 bytes, so 11 is the largest valid
// value and 12 is one past it. Three bytes are too few for a trailer at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, MalformedPackage,
    testing::Values(MalformedRow{"Empty", ""}, MalformedRow{"ThreeBytes", "\x04\x00\x00"s},
                    MalformedRow{"TrailerZero", "picture" + Trailer(0)},
                    MalformedRow{"TrailerOne", "picture" + Trailer(1)},
                    MalformedRow{"TrailerTwo", "picture" + Trailer(2)},
                    MalformedRow{"TrailerThree", "picture" + Trailer(3)},
                    MalformedRow{"TrailerMinusOne", "picture" + Trailer(-1)},
                    MalformedRow{"TrailerMinimum", "picture" + Trailer(INT32_MIN)},
                    MalformedRow{"TrailerOnePastSize", "picture" + Trailer(12)},
                    MalformedRow{"TrailerClaimsTwoGiB", "picture" + Trailer(INT32_MAX)}),
    [](const auto& info) { return std::string(info.param.name); });

struct PayloadRow
{
    const char* name;
    std::string picture;
    std::string payload;
};

void PrintTo(const PayloadRow& row, std::ostream* os)
{
    *os << row.name;
}

class WellFormedPackage : public testing::TestWithParam<PayloadRow>
{
};

// The package is the picture, then the payload, then a trailer of payload size + 4. The scratch
// must end up holding the payload bytes exactly as they stood, with kOldScratch fully replaced
// rather than overwritten in part.
TEST_P(WellFormedPackage, CopiesPayloadStillEnciphered)
{
    const PayloadRow& row = GetParam();
    const TempDir dir;
    const std::string package =
        dir.Write("course.jpeg",
                  row.picture + row.payload + Trailer(static_cast<int>(row.payload.size() + 4)));
    const std::string scratch = dir.Write("98981293.amg", kOldScratch);
    ASSERT_TRUE(ExtractPayload(package, scratch));
    EXPECT_EQ(ReadAll(scratch), row.payload);
}

// OnlyTrailer is four bytes whose value 4 means an empty payload, so the scratch ends empty.
INSTANTIATE_TEST_SUITE_P(Rows, WellFormedPackage,
                         testing::Values(PayloadRow{"OnlyTrailer", "", ""},
                                         PayloadRow{"EmptyPayload", "\xFF\xD8 jpeg"s, ""},
                                         PayloadRow{"NoPicture", "", "payload"},
                                         PayloadRow{"PictureAndPayload",
                                                    "\xFF\xD8\xFF\xE0 jpeg bytes"s,
                                                    "\x01\x02\x03\x00 binary"s}),
                         [](const auto& info) { return std::string(info.param.name); });

// WritePackage stores the picture, the enciphered list and a trailer. Extraction copies the list
// still enciphered, and reading it with kCourseKey gives back the original. The picture stays at
// the front of the package.
TEST(ExtractPayloadTest, WritePackageRoundTripsThroughTheCipher)
{
    const TempDir dir;
    const std::string list = "Course\r\n\tLesson !@#$ one.swf";
    WritePackage(dir.File("c.jpeg"), "PICTURE", list);
    ASSERT_TRUE(ExtractPayload(dir.File("c.jpeg"), dir.File("s.amg")));
    Tmystream in(dir.File("s.amg"), FileStream::OpenMode::ReadExclusive);
    in.Key = std::string(kCourseKey);
    std::string back(list.size(), '\0');
    ASSERT_EQ(in.Read(back.data(), back.size()), list.size());
    EXPECT_EQ(back, list);
    EXPECT_EQ(ReadAll(dir.File("c.jpeg")).substr(0, 7), "PICTURE");
}

TEST(ExtractPayloadTest, UnusablePlacesFail)
{
    const TempDir dir;
    // Adjacent literals join into "piclist"; the trailer value 8 is the 4-byte payload "list" plus
    // 4.
    const std::string good = dir.Write("good.jpeg", "pic"
                                                    "list" +
                                                        Trailer(8));
    const std::string scratch = dir.Write("98981293.amg", kOldScratch);

    // Missing package, a folder in its place, a missing tmp folder, a scratch that is a folder.
    EXPECT_FALSE(ExtractPayload(dir.File("missing.jpeg"), scratch));
    EXPECT_FALSE(ExtractPayload(dir.path(), scratch));
    EXPECT_EQ(ReadAll(scratch), kOldScratch);
    // A scratch file inside a missing tmp folder fails, and the folder is not created.
    EXPECT_FALSE(ExtractPayload(good, dir.File("tmp/98981293.amg")));
    EXPECT_FALSE(Exists(dir.File("tmp")));
    EXPECT_FALSE(ExtractPayload(good, dir.path()));

    // A scratch file that another reader holds exclusively is neither truncated nor written.
    {
        const FileStream holder(scratch, FileStream::OpenMode::ReadExclusive);
        EXPECT_FALSE(ExtractPayload(good, scratch));
    }
    EXPECT_EQ(ReadAll(scratch), kOldScratch);

    // Extracting a package onto itself would destroy it.
    EXPECT_FALSE(ExtractPayload(good, good));
    // The package must still read "piclist" plus its trailer, byte for byte.
    EXPECT_EQ(ReadAll(good), "piclist" + Trailer(8));
}

TEST(ExtractPayloadTest, ShortWriteIsAFailure)
{
    const TempDir dir;
    const std::string package = dir.Write("c.jpeg", "pic"
                                                    "0123456789" +
                                                        Trailer(14));
    // Files may grow to 4 bytes only; writes beyond fail with EFBIG instead of a signal.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4;
    // The payload "0123456789" is 10 bytes (trailer 14); with a soft limit of 4 only "0123" fits,
    // and the next write fails.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool result = ExtractPayload(package, dir.File("s.amg"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(result);
    // Nothing stood at the scratch name before, so the four bytes that fit stay behind as its
    // content.
    EXPECT_EQ(ReadAll(dir.File("s.amg")), "0123");
}

// What another program or an unpacked archive can plant at the scratch file's name. The
// extraction replaces it with a file of its own and never writes into what it points at.
enum class Planted { Symlink, DanglingSymlink, HardLink, Fifo };

struct PlantedRow
{
    const char* name;
    Planted kind;
};

void PrintTo(const PlantedRow& row, std::ostream* os)
{
    *os << row.name;
}

class PlantedScratch : public testing::TestWithParam<PlantedRow>
{
protected:
    // Plants the row's kind at scratch; victim is the other file involved, if any.
    void Plant(const std::string& scratch, const std::string& victim) const
    {
        // Symlink points the scratch name at victim. DanglingSymlink deletes victim first, so the
        // link points at nothing. HardLink gives victim a second name. Fifo plants a named pipe
        // and leaves victim alone.
        switch (GetParam().kind) {
        case Planted::Symlink:
            std::filesystem::create_symlink(victim, scratch);
            break;
        case Planted::DanglingSymlink:
            std::filesystem::remove(victim);
            std::filesystem::create_symlink(victim, scratch);
            break;
        case Planted::HardLink:
            std::filesystem::create_hard_link(victim, scratch);
            break;
        case Planted::Fifo:
            // ASSERT_EQ is allowed here because Plant returns void; a failure returns from Plant
            // only, and the test goes on.
            ASSERT_EQ(::mkfifo(scratch.c_str(), 0666), 0);
            break;
        }
    }
    // What stands at the scratch name: "link", "fifo" or "file:<bytes>".
    static std::string Standing(const std::string& scratch)
    {
        // lstat does not follow links, so a symlink, dangling or not, reports "link" rather than
        // its target, and a missing name gives "nothing". A regular file with st_nlink above 1
        // gets " (more names)", so a planted hard link reads "file:the learner's notes (more
        // names)".
        struct stat info
        {
        };
        if (::lstat(scratch.c_str(), &info) != 0)
            return "nothing";
        if (S_ISLNK(info.st_mode))
            return "link";
        if (S_ISFIFO(info.st_mode))
            return "fifo";
        return "file:" + ReadAll(scratch) + (info.st_nlink == 1 ? "" : " (more names)");
    }
    static std::string VictimState(const std::string& victim)
    {
        // The dangling-link row deleted victim, so "absent" is its expected state throughout.
        return Exists(victim) ? ReadAll(victim) : "absent";
    }
    // Names in dir that start like the scratch file's and are not it: temporary files left over.
    static std::string Beside(const TempDir& dir)
    {
        // Any entry whose name begins with "98981293.amg" but is longer is counted, each followed
        // by a space; an empty string means nothing was left beside the scratch file.
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("98981293.amg") && name != "98981293.amg")
                names += name + " ";
        }
        return names;
    }
};

// Each row runs three extractions. First comes a refused package (trailer 3), which must leave the
// planted thing and victim alone. Next, a good package whose trailer 11 is "payload" plus 4. Last,
// a second good package onto the regular file the previous extraction left.
TEST_P(PlantedScratch, IsReplacedNeverWrittenThrough)
{
    const TempDir dir;
    const std::string victim = dir.Write("victim.txt", "the learner's notes");
    const std::string scratch = dir.File("98981293.amg");
    Plant(scratch, victim);
    const std::string victimBefore = VictimState(victim);
    const std::string standingBefore = Standing(scratch);

    // A failing extraction leaves the planted thing as it is.
    EXPECT_FALSE(ExtractPayload(dir.Write("bad.jpeg", "picture" + Trailer(3)), scratch));
    EXPECT_EQ(Standing(scratch), standingBefore);
    EXPECT_EQ(VictimState(victim), victimBefore);

    ASSERT_TRUE(ExtractPayload(dir.Write("c.jpeg", "pic" + "payload"s + Trailer(11)), scratch));
    // "file:payload" with no suffix means a regular file with a single name now stands there; the
    // victim, reachable through the planted name before, is unchanged.
    EXPECT_EQ(Standing(scratch), "file:payload");
    EXPECT_EQ(VictimState(victim), victimBefore);
    EXPECT_EQ(Beside(dir), "");

    // Now a file of its own, the next extraction writes it as usual.
    ASSERT_TRUE(ExtractPayload(dir.Write("d.jpeg", "pic" + "next"s + Trailer(8)), scratch));
    EXPECT_EQ(Standing(scratch), "file:next");
}

// The 64-byte payload with trailer 68 cannot fit under the 4-byte limit, so this extraction fails.
// Unlike in ShortWriteIsAFailure, something already stood at the scratch name, and it must still
// stand there unchanged, with no temporary sibling left.
TEST_P(PlantedScratch, FailedWriteLeavesNoHalfFile)
{
    const TempDir dir;
    const std::string victim = dir.Write("victim.txt", "the learner's notes");
    const std::string scratch = dir.File("98981293.amg");
    Plant(scratch, victim);
    const std::string victimBefore = VictimState(victim);
    const std::string standingBefore = Standing(scratch);
    const std::string package = dir.Write("c.jpeg", "pic" + std::string(64, 'x') + Trailer(68));

    // Files may grow to 4 bytes only; writes beyond fail with EFBIG instead of a signal.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool result = ExtractPayload(package, scratch);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(result);
    EXPECT_EQ(Standing(scratch), standingBefore);
    EXPECT_EQ(VictimState(victim), victimBefore);
    EXPECT_EQ(Beside(dir), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, PlantedScratch,
                         testing::Values(PlantedRow{"Symlink", Planted::Symlink},
                                         PlantedRow{"DanglingSymlink", Planted::DanglingSymlink},
                                         PlantedRow{"HardLink", Planted::HardLink},
                                         PlantedRow{"Fifo", Planted::Fifo}),
                         [](const auto& info) { return std::string(info.param.name); });

// The guard for a link planted after the look at the name: creating never goes through one.
TEST(ExtractPayloadTest, CreatingRefusesLinks)
{
    // Builds a symlink to victim, a dangling symlink to a target that does not exist, and a second
    // hard name for victim.
    const TempDir dir;
    const std::string victim = dir.Write("victim.txt", "the learner's notes");
    const std::string symlink = dir.File("symlink");
    std::filesystem::create_symlink(victim, symlink);
    const std::string dangling = dir.File("dangling");
    std::filesystem::create_symlink(dir.File("target"), dangling);
    const std::string hardLink = dir.File("hardlink");
    std::filesystem::create_hard_link(victim, hardLink);

    const struct
    {
        std::string path;
        std::string reason;
    } rows[] = {{symlink, "The name is a symbolic link"},
                {dangling, "The name is a symbolic link"},
                {hardLink, "The file has other names (hard links)"}};
    // Each CreateExclusive open must fail with its row's own reason. For the dangling row,
    // creating through the link would have brought target into being.
    for (const auto& row : rows) {
        try {
            FileStream out(row.path, FileStream::OpenMode::CreateExclusive);
            ADD_FAILURE() << "opened " << row.path;
        } catch (const FileOpenError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot open file \"" + row.path + "\". " + row.reason);
        }
    }
    // victim keeps its text, and no target file was created.
    EXPECT_EQ(ReadAll(victim), "the learner's notes");
    EXPECT_FALSE(Exists(dir.File("target")));
}

} // namespace
