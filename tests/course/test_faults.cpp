// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// Faults from outside the program: other users' permissions, packages changing under the reader,
// unwritable or full scratch folders, a second process holding the scratch file, special files
// where a package or scratch file should be.
#include "course/encry.h"
#include "course/errors.h"
#include "course/filestream.h"
#include "course/memorytree.h"
#include "course/util.h"
#include "tests/support/childprocess.h"
#include "tests/support/tempdir.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// The largest single allocation made through operator new, to show that a trailer's claim is
// never taken as a size to allocate.
namespace {
// Largest size requested from the replaced operator new so far. A test resets it before the call
// under test and reads it afterwards. It is atomic because any thread in the process may allocate
// meanwhile.
std::atomic<std::size_t> g_largestAllocation{0};

// The loop only ever raises the stored maximum. On failure, compare_exchange_weak reloads seen, so
// the loop ends once the stored value is at least size. Example: stored 100 and size 200 store
// 200; stored 300 and size 200 store nothing.
void* Allocate(std::size_t size)
{
    std::size_t seen = g_largestAllocation.load();
    while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {
    }
    // malloc(0) may return null, so size 0 asks for one byte. A null result then always means
    // failure and throws std::bad_alloc, as operator new must.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Replacing the global scalar and array forms routes every new in this test binary through
// Allocate, including allocations made inside the library under test.
void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
// Memory comes from malloc, so every delete form frees it with free; the sized forms ignore the
// size.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// Written into the scratch file before a call that should fail; comparing afterwards shows the old
// scratch was neither replaced nor truncated.
constexpr std::string_view kOldScratch = "previous scratch content";
// Used as both gid and uid for the forked children, so that permission bits apply to them.
constexpr uid_t kNobody = 65534;

// Encodes n in four bytes, low byte first, built by shifts so the layout does not depend on host
// byte order. Example: 16 gives 0x10 0x00 0x00 0x00.
std::string Trailer(std::int32_t n)
{
    const auto u = static_cast<std::uint32_t>(n);
    return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
            static_cast<char>(u >> 24)};
}

// The trailer holds the payload size plus the four trailer bytes, which is the distance from the
// end of the file back to the start of the payload. Example: "chapter list" is 12 bytes, so the
// trailer is 16.
std::string Package(std::string_view picture, std::string_view payload)
{
    return std::string(picture) + std::string(payload) +
           Trailer(static_cast<std::int32_t>(payload.size() + 4));
}

// Mounts a fresh tmpfs on folder in a private mount namespace; only a forked child may call it.
std::string MountTmpfs(const std::string& folder, const std::string& options)
{
    // unshare gives the child its own mount namespace, and the recursive private remount of /
    // keeps the tmpfs from propagating to the parent's mounts. Where privileges are missing, a
    // "skip: " report is returned instead of a failure.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("skip: no mount namespace: ") + std::strerror(errno);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
    // Empty means mounted; callers test empty() and otherwise pass the report back as their own.
    return {};
}

// A rfind at position 0 is a starts-with test, so only reports that begin with "skip: " skip the
// test. The expansion is a bare if statement with no braces.
#define SKIP_IF_CHILD_SKIPPED(report)                                                              \
    if ((report).rfind("skip: ", 0) == 0)                                                          \
    GTEST_SKIP() << (report)

// Permission bits do not stop root, so the reading is done by "nobody" in a forked child.
struct PermissionRow
{
    // Used both as the test name suffix and by PrintTo.
    const char* name;
    // Applied to the package alone, after the folder and scratch are opened up.
    std::filesystem::perms packageMode;
    // Expected result of ExtractPayload; it also selects which scratch content is expected.
    bool extracted;
};

// Lets gtest print a row by its name; it would otherwise dump the struct as raw bytes.
void PrintTo(const PermissionRow& row, std::ostream* os)
{
    *os << row.name;
}

class PackagePermissions : public testing::TestWithParam<PermissionRow>
{
};

TEST_P(PackagePermissions, UnreadablePackageFailsAndLosesNothing)
{
    namespace fs = std::filesystem;
    const TempDir dir;
    const std::string bytes = Package("picture", "chapter list");
    const std::string package = dir.Write("course.jpeg", bytes);
    const std::string scratch = dir.Write("98981293.amg", kOldScratch);
    // The folder and scratch are opened to everyone, so the package mode is the only thing that
    // can stop the child.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(scratch, fs::perms::all);
    fs::permissions(package, GetParam().packageMode);

    // setgid comes before setuid because, once the uid is dropped, the process can no longer
    // change its gid. The result travels back as a string.
    const std::string report = RunInChild([&] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            return std::string("skip: cannot become nobody");
        return std::string(ExtractPayload(package, scratch) ? "true" : "false");
    });
    SKIP_IF_CHILD_SKIPPED(report);
    EXPECT_EQ(report, GetParam().extracted ? "true" : "false");
    // The package is never changed, and the scratch holds the payload only when extraction
    // succeeded.
    EXPECT_EQ(ReadAll(package), bytes);
    EXPECT_EQ(ReadAll(scratch), GetParam().extracted ? "chapter list" : kOldScratch);
}

// Readable grants read to owner, group and others, so the child can read whoever owns the file.
// NoPermissions and WriteOnly grant the child no read bit.
INSTANTIATE_TEST_SUITE_P(
    Rows, PackagePermissions,
    testing::Values(PermissionRow{"Readable",
                                  std::filesystem::perms::owner_read |
                                      std::filesystem::perms::group_read |
                                      std::filesystem::perms::others_read,
                                  true},
                    PermissionRow{"NoPermissions", std::filesystem::perms::none, false},
                    PermissionRow{"WriteOnly", std::filesystem::perms::others_write, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FaultTest, UnreadableScratchRaisesTheOpenError)
{
    namespace fs = std::filesystem;
    const TempDir dir;
    // The scratch content does not matter, because the open fails before anything is read.
    const std::string scratch = dir.Write("98981293.amg", "x");
    fs::permissions(dir.path(), fs::perms::all);
    // Only the owner may read or write, which the child running as nobody is not.
    fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_write);

    const std::string report = RunInChild([&] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            return std::string("skip: cannot become nobody");
        MemoryTree tree;
        // The root added before the call must survive the failed load, so a failed open leaves the
        // tree untouched.
        tree.AddRoot("kept");
        try {
            LoadChapterTree(scratch, tree);
        } catch (const FileOpenError& e) {
            // The message and outline are joined with "|" so that one string carries both back
            // from the child.
            return std::string(e.what()) + "|" + tree.Outline();
        }
        return std::string("loaded");
    });
    SKIP_IF_CHILD_SKIPPED(report);
    EXPECT_EQ(report, "Cannot open file \"" + scratch + "\". Permission denied|kept\n");
}

// Changes the package once its trailer has been read, before the payload is copied.
class ChangingPackage : public FileStream
{
public:
    // ReadShareAll lets the change delete, empty or resize the file while this handle is open.
    ChangingPackage(const std::string& path, std::function<void()> change)
        : FileStream(path, OpenMode::ReadShareAll), m_change(std::move(change))
    {}
    // The change runs exactly once, after the first read has already filled the buffer. That read
    // returns the original bytes, and every later read sees the changed file.
    std::size_t Read(void* buffer, std::size_t count) override
    {
        const std::size_t n = FileStream::Read(buffer, count);
        if (++m_reads == 1)
            m_change();
        return n;
    }

private:
    std::function<void()> m_change;
    // Keeps counting past one, so later reads never repeat the change.
    int m_reads = 0;
};

struct ChangeRow
{
    const char* name;
    // Receives the package path and changes the file behind the open stream.
    std::function<void(const std::string& package)> change;
    bool extracted;
};

void PrintTo(const ChangeRow& row, std::ostream* os)
{
    *os << row.name;
}

class PackageChangedWhileRead : public testing::TestWithParam<ChangeRow>
{
};

TEST_P(PackageChangedWhileRead, NeverWritesShiftedOrPartialData)
{
    const TempDir dir;
    // CR, LF, tab and the marker in the payload show that bytes are copied unchanged; its 28 bytes
    // give a trailer of 32.
    const std::string payload = "Course\r\n\tLesson !@#$ one.swf";
    const std::string package = dir.Write("course.jpeg", Package("PICTURE BYTES", payload));
    const std::string scratch = dir.Write("98981293.amg", kOldScratch);

    ChangingPackage stream(package, [&] { GetParam().change(package); });
    EXPECT_EQ(ExtractPayload(stream, scratch), GetParam().extracted);
    // Handle() returning -1 shows that ExtractPayload closed the stream, including on every
    // failing row.
    EXPECT_EQ(stream.Handle(), -1) << "package left open";
    EXPECT_EQ(ReadAll(scratch), GetParam().extracted ? payload : kOldScratch);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PackageChangedWhileRead,
    testing::Values(
        // The open handle still reads the whole package.
        ChangeRow{"Deleted", [](const std::string& p) { std::filesystem::remove(p); }, true},
        ChangeRow{"Emptied", [](const std::string& p) { std::filesystem::resize_file(p, 0); },
                  false},
        ChangeRow{"CutIntoPicture",
                  [](const std::string& p) { std::filesystem::resize_file(p, 5); }, false},
        ChangeRow{"CutIntoPayload",
                  [](const std::string& p) {
                      // With the 28-byte payload, cutting 10 bytes removes the 4-byte trailer and
                      // the last 6 payload bytes.
                      std::filesystem::resize_file(p, std::filesystem::file_size(p) - 10);
                  },
                  false},
        ChangeRow{"CutIntoTrailer",
                  [](const std::string& p) {
                      // Cuts the trailer in half.
                      std::filesystem::resize_file(p, std::filesystem::file_size(p) - 2);
                  },
                  false},
        ChangeRow{"Grown",
                  [](const std::string& p) {
                      // resize_file pads with zero bytes, so the file's last four bytes now read
                      // as a zero trailer.
                      std::filesystem::resize_file(p, std::filesystem::file_size(p) + 100);
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each package holds only 4096 bytes before a trailer claiming up to INT32_MAX. INT32_MAX - 3 and
// 1 << 30 probe further large claims.
TEST(FaultTest, TrailerClaimingTwoGiBAllocatesNothingLarge)
{
    const TempDir dir;
    for (const std::int32_t claim : {INT32_MAX, INT32_MAX - 3, 1 << 30}) {
        const std::string bytes = std::string(4096, 'p') + Trailer(claim);
        const std::string package = dir.Write("course.jpeg", bytes);
        const std::string scratch = dir.Write("98981293.amg", kOldScratch);
        // Reset before each call, so the bound checks this extraction only.
        g_largestAllocation = 0;
        EXPECT_FALSE(ExtractPayload(package, scratch)) << claim;
        // A 1 MiB bound is far below any claim, so allocating the claimed size would fail this
        // check.
        EXPECT_LT(g_largestAllocation.load(), std::size_t{1} << 20) << claim;
        EXPECT_EQ(ReadAll(scratch), kOldScratch);
        EXPECT_EQ(ReadAll(package), bytes);
    }
}

TEST(FaultTest, ScratchFolderThatIsAFileIsLeftAlone)
{
    const TempDir dir;
    const std::string package = dir.Write("course.jpeg", Package("pic", "list"));
    // tmp is a regular file, so any path below it fails with ENOTDIR.
    const std::string tmp = dir.Write("tmp", "a file, not a folder");
    EXPECT_FALSE(ExtractPayload(package, tmp + "/98981293.amg"));
    EXPECT_EQ(ReadAll(tmp), "a file, not a folder");
    MemoryTree tree;
    try {
        LoadChapterTree(tmp + "/98981293.amg", tree);
        FAIL() << "loaded through a file";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + tmp + "/98981293.amg\". Not a directory");
    }
}

// Read-only for root too: a read-only tmpfs mounted over tmp/ in the child's own namespace.
TEST(FaultTest, ReadOnlyScratchFolderFailsAndKeepsTheOldScratch)
{
    const TempDir dir;
    const std::string bytes = Package("pic", "list");
    const std::string package = dir.Write("course.jpeg", bytes);
    // Only the path is built; the folder is created on the next line so that the child can mount
    // over it.
    const std::string tmp = dir.File("tmp");
    std::filesystem::create_directory(tmp);

    const std::string report = RunInChild([&] {
        if (std::string skip = MountTmpfs(tmp, "size=64k"); !skip.empty())
            return skip;
        const std::string scratch = tmp + "/98981293.amg";
        {
            // The inner scope closes the writer before the read-only remount; the kernel refuses
            // that remount while a file on it is open for writing.
            FileStream old(scratch, FileStream::OpenMode::CreateExclusive);
            old.WriteBuffer(kOldScratch.data(), kOldScratch.size());
        }
        // A remount with a null source changes only the flags of the tmpfs mounted above.
        if (::mount(nullptr, tmp.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("skip: cannot remount read-only");
        // One target does not exist yet and one does, so both creating and replacing a scratch are
        // tried.
        const bool fresh = ExtractPayload(package, tmp + "/new.amg");
        const bool over = ExtractPayload(package, scratch);
        // The report also confirms that the refused attempt left no new.amg behind.
        return std::string(fresh ? "fresh written" : "fresh refused") + ", " +
               (over ? "old overwritten" : "old refused") + ", old holds \"" + ReadAll(scratch) +
               "\", new exists " + (Exists(tmp + "/new.amg") ? "yes" : "no");
    });
    SKIP_IF_CHILD_SKIPPED(report);
    EXPECT_EQ(report, "fresh refused, old refused, old holds \"previous scratch content\", new "
                      "exists no");
    EXPECT_EQ(ReadAll(package), bytes);
}

// A 64 KiB tmpfs with 8 KiB left: the copy stops part-way with ENOSPC.
TEST(FaultTest, DiskFullWhileWritingScratchFails)
{
    const TempDir dir;
    // The bytes follow i * 31 + 7 modulo 256 and vary from one position to the next, so a shifted
    // or repeated block would not match as a prefix.
    std::string payload(32 * 1024, '\0');
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 31 + 7);
    const std::string bytes = Package("pic", payload);
    const std::string package = dir.Write("course.jpeg", bytes);
    const std::string tmp = dir.File("tmp");
    std::filesystem::create_directory(tmp);

    const std::string report = RunInChild([&] {
        if (std::string skip = MountTmpfs(tmp, "size=64k"); !skip.empty())
            return skip;
        // A 56 KiB filler in a 64 KiB tmpfs leaves about 8 KiB, less than the 32 KiB payload.
        const std::string filler(56 * 1024, 'f');
        {
            FileStream fill(tmp + "/filler", FileStream::OpenMode::CreateExclusive);
            fill.WriteBuffer(filler.data(), filler.size());
        }
        const std::string scratch = tmp + "/98981293.amg";
        const bool extracted = ExtractPayload(package, scratch);
        const std::string written = ReadAll(scratch);
        // "prefix" means the scratch holds a strict leading part of the payload, so the copy
        // stopped part-way without writing wrong bytes.
        return std::string(extracted ? "true" : "false") + " " +
               (written.size() < payload.size() && payload.starts_with(written) ? "prefix"
                                                                                : "other") +
               " " + (ReadAll(tmp + "/filler") == filler ? "filler kept" : "filler changed");
    });
    SKIP_IF_CHILD_SKIPPED(report);
    EXPECT_EQ(report, "false prefix filler kept");
    EXPECT_EQ(ReadAll(package), bytes);
}

// A second process opens the scratch file without sharing and keeps it open.
TEST(FaultTest, ScratchHeldByAnotherProcess)
{
    const TempDir dir;
    const std::string package = dir.Write("course.jpeg", Package("pic", "never copied"));
    const std::string scratch = dir.File("98981293.amg");
    {
        // The scratch is written through Tmystream with kCourseKey, in the form that
        // LoadChapterTree later reads back as an outline.
        Tmystream out(scratch, FileStream::OpenMode::CreateExclusive);
        out.Key = std::string(kCourseKey);
        // 12 is the length of "Held\n\tLesson": 4 + 1 + 1 + 6.
        out.WriteBuffer("Held\n\tLesson", 12);
    }
    const std::string enciphered = ReadAll(scratch);

    // ready tells the parent that the holder has the file open, and release tells the holder to
    // let it go. Without ready, the parent could try to open the file before the child does.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // rc stays 1 if the exclusive open throws or the signal cannot be written. held is closed
        // when the try block ends. _exit then leaves the forked copy without running the test
        // framework's exit handlers.
        int rc = 1;
        try {
            const FileStream held(scratch, FileStream::OpenMode::ReadExclusive);
            rc = ::write(ready[1], "r", 1) == 1 ? 0 : 1;
            char go;
            (void)::read(release[0], &go, 1);
        } catch (...) {
        }
        ::_exit(rc);
    }
    char signal = 0;
    // Blocks until the holder has the file open.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);

    MemoryTree tree;
    tree.AddRoot("kept");
    try {
        LoadChapterTree(scratch, tree);
        ADD_FAILURE() << "opened a held file";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + scratch + "\". The file is in use by another process");
    }
    EXPECT_EQ(tree.Outline(), "kept\n");
    // No expand calls show that nothing was expanded after the failed open.
    EXPECT_EQ(tree.expandCalls, 0);
    // Extraction is refused too, and the scratch keeps its bytes exactly.
    EXPECT_FALSE(ExtractPayload(package, scratch));
    EXPECT_EQ(ReadAll(scratch), enciphered);

    // Releasing the holder and reaping it frees the file; exit status 0 confirms that the child
    // really held it.
    ASSERT_EQ(::write(release[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);

    // Released, the same file loads.
    LoadChapterTree(scratch, tree);
    // Unlike the failed attempts, a successful load replaces the "kept" root.
    EXPECT_EQ(tree.Outline(), "Held\n\tLesson\n");
}

// What an archive or another program can leave under a file's name. Opening any of them for
// reading must neither wait (a FIFO waits for a writer) nor read endlessly (a device).
enum class Special { Fifo, Socket, Device, Folder };

struct SpecialRow
{
    const char* name;
    Special kind;
    const char* reason; // in the open error
};

void PrintTo(const SpecialRow& row, std::ostream* os)
{
    *os << row.name;
}

// The failing ASSERTs inside this void helper return only from the helper.
void MakeSpecial(Special kind, const std::string& path)
{
    switch (kind) {
    case Special::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << std::strerror(errno);
        break;
    case Special::Socket: {
        // Binding creates the socket file at path; the file remains after the descriptor is
        // closed.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is fixed-size. The zero-initialised address keeps a terminating NUL after the
        // copied path, so the path must be strictly shorter.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, path.size());
        const int rc = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(fd);
        ASSERT_EQ(rc, 0) << std::strerror(errno);
        break;
    }
    case Special::Device:
        // The symlink leads to a character device that never reaches end of file.
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case Special::Folder:
        std::filesystem::create_directory(path);
        break;
    }
}

class SpecialFile : public testing::TestWithParam<SpecialRow>
{
};

TEST_P(SpecialFile, IsRefusedAtOnceAndLosesNothing)
{
    const TempDir dir;
    const std::string special = dir.File("course.jpeg");
    MakeSpecial(GetParam().kind, special);
    const std::string scratch = dir.Write("98981293.amg", kOldScratch);

    // In a child that a blocked open cannot outlast.
    const std::string report = RunInChild([&] {
        ::alarm(10);
        std::string out = ExtractPayload(special, scratch) ? "extracted" : "false";
        MemoryTree tree;
        tree.AddRoot("kept");
        try {
            LoadChapterTree(special, tree);
            out += "|loaded";
        } catch (const FileOpenError& e) {
            out += std::string("|") + e.what();
        }
        return out + "|" + tree.Outline();
    });
    // Each kind has its own reason in the open error. The outline "kept" shows that
    // LoadChapterTree refused before touching the tree.
    EXPECT_EQ(report,
              "false|Cannot open file \"" + special + "\". " + GetParam().reason + "|kept\n");
    EXPECT_EQ(ReadAll(scratch), kOldScratch);
}

// The socket reason comes from the open call on the socket file; the other reasons are checked by
// the code under test.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpecialFile,
    testing::Values(SpecialRow{"Fifo", Special::Fifo, "Not a regular file"},
                    // The kernel refuses to open a socket by name at all.
                    SpecialRow{"Socket", Special::Socket, "No such device or address"},
                    SpecialRow{"Device", Special::Device, "Not a regular file"},
                    SpecialRow{"Folder", Special::Folder, "Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
