// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// The tool's commands and file helpers in-process, where faults of its own output are reachable.
#include "course/errors.h"
#include "course/replacingfile.h"
#include "tests/support/tempdir.h"
#include "tools/packtool.h"
#include "tools/scratchfile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Flushes pending writes and rewinds first, so the result is everything written to the stream
// since it was opened, not just what came after the last call; the stream is left at its end.
std::string Contents(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file))
        text.append(buffer, n);
    return text;
}

// Truncates and then writes the raw bytes; binary mode keeps them untranslated, and the temporary
// stream closes at the end of the statement, so the bytes are on disk before the caller's next
// line.
void Overwrite(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sets an environment variable for the lifetime of the object.
class ScopedEnv
{
public:
    // Keeps any earlier value so the destructor can put it back; an unset variable is recorded as
    // an empty optional so that it is unset again afterwards.
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would restore the variable a second time from its own saved value, so copying is
    // forbidden.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name passed in must outlive the object; the tests pass
    // string literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// A package is built first with a working stdout; then "tree" runs with /dev/full as stdout, where
// every write fails, and the tool must turn that into a failure and a message on the error stream.
TEST(PackTool, OutputThatCannotBeWrittenIsAFailure)
{
    const TempDir dir;
    const File err(std::tmpfile());
    const std::string package = dir.File("course.jpeg");
    {
        const File out(std::tmpfile());
        // If the build fails, the text the tool wrote to its error stream is printed with the
        // assertion.
        ASSERT_EQ(PackTool(out.get(), err.get())
                      .Run({"build", dir.Write("p", "P"), dir.Write("c", "课\n\t一"), package}),
                  PackTool::kSuccess)
            << Contents(err.get());
    }
    const File full(std::fopen("/dev/full", "w"));
    ASSERT_TRUE(full);
    EXPECT_EQ(PackTool(full.get(), err.get()).Run({"tree", package}), PackTool::kFailure);
    EXPECT_EQ(Contents(err.get()), "lumetra-pack: cannot write to standard output\n");
}

TEST(ReplacingFile, TargetChangesOnlyOnCommit)
{
    const TempDir dir;
    const std::string target = dir.Write("course.jpeg", "old");
    // An unusual mode is set so the check after Commit shows that the replacement kept the
    // target's permissions.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    {
        // Destroyed without Commit: the half-written temporary must not replace the target.
        const ReplacingFile abandoned(target);
        Overwrite(abandoned.TempPath(), "half");
    }
    EXPECT_EQ(ReadAll(target), "old");
    {
        ReplacingFile replacing(target);
        Overwrite(replacing.TempPath(), "new");
        replacing.Commit();
    }
    EXPECT_EQ(ReadAll(target), "new");
    struct stat info
    {
    };
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Nothing but the target is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ReplacingFile, MissingFolderIsNamed)
{
    const TempDir dir;
    try {
        // The parent folder does not exist, so the constructor must throw and the FAIL line must
        // never run.
        const ReplacingFile file(dir.File("nowhere/course.jpeg"));
        FAIL() << "created " << file.TempPath();
    } catch (const CourseError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + dir.File("nowhere/course.jpeg") +
                                             "\". No such file or directory");
    }
}

TEST(ScratchFile, PrivateAndRemoved)
{
    const TempDir dir;
    // Pointing TMPDIR at the test folder makes the scratch file land where its parent can be
    // checked.
    const ScopedEnv tmpdir("TMPDIR", dir.path());
    std::string path;
    {
        const ScratchFile scratch;
        path = scratch.Path();
        EXPECT_EQ(std::filesystem::path(path).parent_path(), dir.path());
        struct stat info
        {
        };
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // No permission bits for group or others, so only the owner can reach the scratch file.
        EXPECT_EQ(info.st_mode & 077, 0u);
    }
    // The scratch file is removed when the object goes out of scope.
    EXPECT_FALSE(Exists(path));
}

TEST(ScratchFile, MissingFolderIsNamed)
{
    const TempDir dir;
    // TMPDIR names a folder that was never made, so the constructor must throw an error naming it.
    const ScopedEnv tmpdir("TMPDIR", dir.File("gone"));
    try {
        const ScratchFile scratch;
        FAIL() << "created " << scratch.Path();
    } catch (const CourseError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create a scratch file in \"" + dir.File("gone") +
                                             "\". No such file or directory");
    }
}

} // namespace
