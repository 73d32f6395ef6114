// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "course/encry.h"
#include "course/errors.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;

namespace {

// Writes plain through a cipher stream keyed with key into cipher.bin, then returns the file's raw
// bytes. Close flushes before ReadAll. Each call in the same dir replaces that same file.
std::string Enciphered(const TempDir& dir, const std::string& key, const std::string& plain)
{
    const std::string path = dir.File("cipher.bin");
    Tmystream out(path, FileStream::OpenMode::CreateExclusive);
    out.Key = key;
    EXPECT_EQ(out.Write(plain.data(), plain.size()), plain.size());
    out.Close();
    return ReadAll(path);
}

// key and plain go in; stored is the exact byte content expected in the file.
struct CipherRow
{
    const char* name;
    std::string key;
    std::string plain;
    std::string stored;
};

void PrintTo(const CipherRow& row, std::ostream* os)
{
    *os << row.name;
}

// The cipher byte by byte, as the format defines it.
std::string ByFormula(const std::string& key, const std::string& plain)
{
    // Each stored byte is plain plus key[i % key.size()] modulo 256, with the index counted from
    // the start of the transfer; key must not be empty.
    std::string stored(plain.size(), '\0');
    for (std::size_t i = 0; i < plain.size(); ++i)
        stored[i] = static_cast<char>(plain[i] + key[i % key.size()]);
    return stored;
}

// Bytes that differ from their neighbours, so a misplaced key byte shows.
std::string Varied(std::size_t count)
{
    // Byte i is i*131 + i/251, truncated to a char, giving 0, 131, 6 (262 - 256) and so on; the
    // i/251 term shifts the pattern so it does not repeat every 256 bytes.
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i * 131 + i / 251);
    return bytes;
}

class CipherArithmetic : public testing::TestWithParam<CipherRow>
{
};

TEST_P(CipherArithmetic, StoresSumAndReadsBackInOneCall)
{
    const CipherRow& row = GetParam();
    const TempDir dir;
    // Enciphered leaves cipher.bin in dir, which this test then reads back with the same key in a
    // single Read call, subtracting the key again.
    EXPECT_EQ(Enciphered(dir, row.key, row.plain), row.stored);

    Tmystream in(dir.File("cipher.bin"), FileStream::OpenMode::ReadExclusive);
    in.Key = row.key;
    std::string back(row.plain.size(), '\0');
    EXPECT_EQ(in.Read(back.data(), back.size()), row.plain.size());
    EXPECT_EQ(back, row.plain);
}

// In SumWrapsAt256, 'r' is 0x72, so 0xF0+0x72 = 0x162 stores 0x62 and 0x8E+0x72 = 0x100 stores
// 0x00. In StoredBelowKeyByteWrapsBack, 0x20+0xF0 stores 0x10, and reading 0x10-0xF0 wraps back to
// 0x20. Zero plain bytes store the key itself, so nine zeros give "rovekitro". A key longer than
// the data uses only its first bytes, so 0x01+'a' is 'b'. 1300007 and 700001 are not multiples of
// the key lengths 7 and 5005, so each transfer ends part way through the key.
INSTANTIATE_TEST_SUITE_P(
    Rows, CipherArithmetic,
    testing::Values(CipherRow{"SumWrapsAt256", "r", "\xF0\x8E\x8D"s, "\x62\x00\xFF"s},
                    CipherRow{"StoredBelowKeyByteWrapsBack", "\xF0", "\x20\x05"s, "\x10\xF5"s},
                    CipherRow{"IndexSevenReusesFirstKeyByte", "rovekit", std::string(9, '\0'),
                              "rovekitro"},
                    CipherRow{"KeyLongerThanBuffer", "abcdefgh", "\x01\x01\x01"s, "bcd"},
                    CipherRow{"LongBufferSpansManyKeyBlocks", "rovekit", std::string(10000, '\x01'),
                              [] {
                                  std::string s;
                                  for (int i = 0; i < 10000; ++i)
                                      s += static_cast<char>("rovekit"[i % 7] + 1);
                                  return s;
                              }()},
                    // Long transfers go through the file in pieces; the key runs on across them.
                    CipherRow{"TransferOfManyFilePieces", "rovekit", Varied(1300007),
                              ByFormula("rovekit", Varied(1300007))},
                    CipherRow{"KeyLongerThanItsPad", std::string(5003, 'k') + "ey", Varied(700001),
                              ByFormula(std::string(5003, 'k') + "ey", Varied(700001))},
                    CipherRow{"EmptyTransfer", "rovekit", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The key index starts at zero in every Read and Write call, not at the file position.
TEST(CipherBoundaries, IndexRestartsInEveryCall)
{
    const TempDir dir;
    const std::string stored = Enciphered(dir, "rovekit", std::string(10, '\0'));
    // Ten zeros enciphered give the key run over: "rovekit" then "rov".
    ASSERT_EQ(stored, "rovekitrov");

    Tmystream in(dir.File("cipher.bin"), FileStream::OpenMode::ReadExclusive);
    in.Key = "rovekit";
    std::string first(5, '?');
    std::string second(5, '?');
    ASSERT_EQ(in.Read(first.data(), 5), 5u);
    ASSERT_EQ(in.Read(second.data(), 5), 5u);
    EXPECT_EQ(first, std::string(5, '\0'));
    // The second call deciphers "itrov" with "rovek", not with "itrov".
    std::string expected;
    for (int i = 0; i < 5; ++i)
        expected += static_cast<char>("itrov"[i] - "rovek"[i]);
    EXPECT_EQ(second, expected);

    // Two writes restart the key as well.
    const std::string path = dir.File("two.bin");
    {
        Tmystream out(path, FileStream::OpenMode::CreateExclusive);
        out.Key = "rovekit";
        const std::string zeros(5, '\0');
        out.Write(zeros.data(), 5);
        out.Write(zeros.data(), 5);
    }
    // Each write of five zeros stores "rovek", so the file holds it twice; the block above closes
    // out first, so the bytes are on disk.
    EXPECT_EQ(ReadAll(path), "rovekrovek");
}

TEST(CipherBoundaries, ShortReadAndEndOfFileLeaveTheRestAlone)
{
    const TempDir dir;
    Enciphered(dir, "rovekit", "abc");
    // ReadShareAll is the mode that lets the later Enciphered call rewrite cipher.bin while in
    // stays open.
    Tmystream in(dir.File("cipher.bin"), FileStream::OpenMode::ReadShareAll);
    in.Key = "rovekit";
    std::string buffer(8, '\xAA');
    // Read returns the byte count it got, 3 of 8, deciphers only those bytes, and leaves the other
    // five 0xAA bytes as they were.
    EXPECT_EQ(in.Read(buffer.data(), buffer.size()), 3u);
    EXPECT_EQ(buffer, "abc\xAA\xAA\xAA\xAA\xAA"s);

    std::string atEnd(4, '\x55');
    // At end of file, Read returns 0 and changes neither the buffer nor the position, which stays
    // at 3.
    EXPECT_EQ(in.Read(atEnd.data(), atEnd.size()), 0u);
    EXPECT_EQ(atEnd, std::string(4, '\x55'));
    EXPECT_EQ(in.Position(), 3);

    // A long read that the file ends early deciphers what came and leaves the rest.
    const std::string plain = Varied(300001);
    Enciphered(dir, "rovekit", plain);
    Tmystream whole(dir.File("cipher.bin"), FileStream::OpenMode::ReadShareAll);
    whole.Key = "rovekit";
    std::string longBuffer(1000000, '\xAA');
    // A buffer of 1000000 bytes for a file of 300001 bytes: the count returned is the file size,
    // not the size requested.
    EXPECT_EQ(whole.Read(longBuffer.data(), longBuffer.size()), plain.size());
    EXPECT_EQ(longBuffer.substr(0, plain.size()), plain);
    EXPECT_EQ(longBuffer.find_first_not_of('\xAA', plain.size()), std::string::npos);
}

TEST(CipherBoundaries, WriteLeavesCallerBufferUnchanged)
{
    const TempDir dir;
    Tmystream out(dir.File("w.bin"), FileStream::OpenMode::CreateExclusive);
    out.Key = "rovekit";
    const std::string original = "chapter list \xC4\xE3";
    std::string buffer = original;
    // buffer is a mutable copy, so any in-place enciphering by Write would show against original.
    EXPECT_EQ(out.Write(buffer.data(), buffer.size()), buffer.size());
    EXPECT_EQ(buffer, original);
}

TEST(CipherBoundaries, EmptyKeyRefusesTransfers)
{
    const TempDir dir;
    const std::string path = dir.Write("plain.bin", "data");
    // Key is never assigned here, so it is empty. Both transfers must throw CourseError before
    // touching the file or the buffer: position stays 0, the buffer keeps "xxxx", and out stays 0
    // bytes long.
    Tmystream stream(path, FileStream::OpenMode::ReadShareAll);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_THROW(stream.Read(buffer, sizeof buffer), CourseError);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(std::string(buffer, 4), "xxxx");

    Tmystream out(dir.File("out.bin"), FileStream::OpenMode::CreateExclusive);
    EXPECT_THROW(out.Write("abc", 3), CourseError);
    EXPECT_EQ(out.Size(), 0);
}

TEST(FileStreamTest, SizePositionSeek)
{
    const TempDir dir;
    FileStream stream(dir.Write("f.bin", "0123456789"), FileStream::OpenMode::ReadShareAll);
    EXPECT_EQ(stream.Size(), 10);
    // Seek returns the new absolute position: End -4 on 10 bytes gives 6, Begin 2 gives 2, and
    // Current +3 from 2 gives 5.
    EXPECT_EQ(stream.Seek(-4, FileStream::Origin::End), 6);
    char buffer[4];
    stream.ReadBuffer(buffer, 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(stream.Seek(2, FileStream::Origin::Begin), 2);
    EXPECT_EQ(stream.Seek(3, FileStream::Origin::Current), 5);
    // A target before the start fails and leaves the position where it was.
    EXPECT_THROW(stream.Seek(-11, FileStream::Origin::End), StreamError);
    EXPECT_EQ(stream.Position(), 5);
    // Unlike Tmystream::Read, ReadBuffer must fill the whole request. Reading 6 bytes from
    // position 5 of a 10-byte file finds only 5, so it throws StreamError.
    EXPECT_THROW(stream.ReadBuffer(buffer, 6), StreamError);
}

// Open errors read "Cannot open file \"<path>\". <reason>"; a directory is refused even in the
// shared read mode.
TEST(FileStreamTest, OpenErrorNamesFullPathAndReason)
{
    const TempDir dir;
    const std::string missing = dir.File("missing.amg");
    try {
        FileStream stream(missing, FileStream::OpenMode::ReadExclusive);
        FAIL() << "opened a missing file";
    } catch (const FileOpenError& e) {
        EXPECT_STREQ(e.what(),
                     ("Cannot open file \"" + missing + "\". No such file or directory").c_str());
    }
    try {
        FileStream stream(dir.path(), FileStream::OpenMode::ReadShareAll);
        FAIL() << "opened a folder";
    } catch (const FileOpenError& e) {
        EXPECT_STREQ(e.what(), ("Cannot open file \"" + dir.path() + "\". Is a directory").c_str());
    }
}

// A relative name appears in the message made absolute: it begins with "/" and ends with the name
// as given.
TEST(FileStreamTest, RelativePathIsReportedInFull)
{
    try {
        FileStream stream("no-such-dir-lumetra/x.amg", FileStream::OpenMode::ReadShareAll);
        FAIL();
    } catch (const FileOpenError& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("Cannot open file \"/", 0), 0u) << text;
        EXPECT_NE(text.find("/no-such-dir-lumetra/x.amg\". No such file or directory"),
                  std::string::npos)
            << text;
    }
}

// first is held open while second tries to open; secondOpens is whether that second open must
// succeed.
struct LockRow
{
    const char* name;
    FileStream::OpenMode first;
    FileStream::OpenMode second;
    bool secondOpens;
};

void PrintTo(const LockRow& row, std::ostream* os)
{
    *os << row.name;
}

class Sharing : public testing::TestWithParam<LockRow>
{
};

// Per the rows, two exclusive openers refuse each other in either order, whether reading or
// creating. ReadShareAll and ReadExclusive can be held together in either order.
TEST_P(Sharing, ExclusiveOpenersExcludeEachOther)
{
    const LockRow& row = GetParam();
    const TempDir dir;
    const std::string path = dir.Write("shared.bin", "keep me");
    FileStream holder(path, row.first);
    if (row.secondOpens) {
        EXPECT_NO_THROW(FileStream(path, row.second));
    } else {
        try {
            FileStream second(path, row.second);
            FAIL() << "second opener got in";
        } catch (const FileOpenError& e) {
            EXPECT_STREQ(e.what(), ("Cannot open file \"" + path +
                                    "\". The file is in use by another process")
                                       .c_str());
        }
    }
    // Closing the holder releases its lock, so the exclusive open at the end must succeed for
    // every row.
    holder.Close();
    // A refused create does not truncate the holder's file.
    if (row.first != FileStream::OpenMode::CreateExclusive) {
        EXPECT_EQ(ReadAll(path), "keep me");
    }
    EXPECT_NO_THROW(FileStream(path, FileStream::OpenMode::ReadExclusive));
}

using Mode = FileStream::OpenMode;
INSTANTIATE_TEST_SUITE_P(
    Rows, Sharing,
    testing::Values(LockRow{"ReadThenRead", Mode::ReadExclusive, Mode::ReadExclusive, false},
                    LockRow{"ReadThenCreate", Mode::ReadExclusive, Mode::CreateExclusive, false},
                    LockRow{"CreateThenRead", Mode::CreateExclusive, Mode::ReadExclusive, false},
                    LockRow{"ExclusiveThenShared", Mode::ReadExclusive, Mode::ReadShareAll, true},
                    LockRow{"SharedThenExclusive", Mode::ReadShareAll, Mode::ReadExclusive, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
