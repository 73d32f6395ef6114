// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "base/posixfile.h"
#include "tests/support/tempdir.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(OpenRegularFileTest, OpensAFileForOrdinaryUse)
{
    const TempDir dir;
    const std::string path = dir.Write("a.txt", "abc");
    // AT_FDCWD as the directory descriptor makes the path resolve like an ordinary open().
    const RegularFile opened = OpenRegularFile(AT_FDCWD, path.c_str(), O_RDONLY);
    ASSERT_TRUE(opened.file.isValid());
    EXPECT_EQ(opened.error, 0);
    // info holds the stat of the opened file: the three bytes written.
    EXPECT_EQ(opened.info.st_size, 3);
    // Reads block again as on any file; only the open itself must not wait.
    EXPECT_EQ(::fcntl(opened.file.get(), F_GETFL) & O_NONBLOCK, 0);
    // The descriptor is close-on-exec.
    EXPECT_NE(::fcntl(opened.file.get(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST(OpenRegularFileTest, RefusesWhatIsNoFileWithoutWaiting)
{
    const TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // No writer ever comes: a blocking open would hang the test here.
    const RegularFile pipe = OpenRegularFile(AT_FDCWD, fifo.c_str(), O_RDONLY);
    EXPECT_FALSE(pipe.file.isValid());
    // Refusing what is not a regular file is not an error: error stays 0 while info says what was
    // found, here a FIFO.
    EXPECT_EQ(pipe.error, 0);
    EXPECT_TRUE(S_ISFIFO(pipe.info.st_mode));

    const RegularFile folder = OpenRegularFile(AT_FDCWD, dir.path().c_str(), O_RDONLY);
    EXPECT_FALSE(folder.file.isValid());
    // A directory is refused the same way, its kind reported through info.
    EXPECT_TRUE(S_ISDIR(folder.info.st_mode));

    const RegularFile missing = OpenRegularFile(AT_FDCWD, dir.File("none").c_str(), O_RDONLY);
    EXPECT_FALSE(missing.file.isValid());
    // Only a failed lookup sets error, here ENOENT for a name that does not exist.
    EXPECT_EQ(missing.error, ENOENT);
}

TEST(RenameNoReplaceTest, NeverReplacesATakenName)
{
    const TempDir dir;
    const std::string from = dir.Write("from", "new");
    const std::string to = dir.Write("to", "old");
    // The result is an errno value rather than -1: EEXIST when the target name is taken.
    EXPECT_EQ(RenameNoReplace(from.c_str(), to.c_str()), EEXIST);
    // After the refusal both files are left as they were.
    EXPECT_EQ(ReadAll(to), "old");
    EXPECT_TRUE(Exists(from));

    const std::string free = dir.File("free");
    // A free name takes the rename, returning 0, and the source name is gone.
    EXPECT_EQ(RenameNoReplace(from.c_str(), free.c_str()), 0);
    EXPECT_EQ(ReadAll(free), "new");
    EXPECT_FALSE(Exists(from));
}

} // namespace
