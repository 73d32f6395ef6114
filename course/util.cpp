// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "util.h"

#include "alignedbuffer.h"
#include "chapterlistparser.h"
#include "chaptertreetarget.h"
#include "encry.h"
#include "errors.h"
#include "replacingfile.h"

#include <cstdint>
#include <memory>
#include <numeric>
#include <sys/stat.h>

namespace {

constexpr std::int64_t kTrailerSize = 4;
constexpr std::size_t kLoadPiece = 256 * 1024;

std::int32_t DecodeTrailer(const unsigned char (&raw)[4])
{
    const std::uint32_t value = std::uint32_t{raw[0]} | std::uint32_t{raw[1]} << 8 |
                                std::uint32_t{raw[2]} << 16 | std::uint32_t{raw[3]} << 24;
    return static_cast<std::int32_t>(value);
}

// Extracting a package onto itself would truncate it before anything is saved.
bool IsSameFile(const FileStream& stream, const std::string& path)
{
    struct stat open
    {
    };
    struct stat named
    {
    };
    return ::fstat(stream.Handle(), &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A regular file of its own at the scratch path is written in place, so a reader holding it
// keeps the write off and a failed write leaves what was written. Anything else standing there (a
// symbolic link, also a dangling one, a second name of another file, a FIFO) is replaced by a new
// file and never written through; a planted link would otherwise make us overwrite its target.
void WriteScratch(const std::string& path, const char* data, std::size_t length)
{
    struct stat info
    {
    };
    const bool replace = ::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
                         !(S_ISREG(info.st_mode) && info.st_nlink == 1);
    if (!replace) {
        // Refuses what a swap since the look above may have put there.
        FileStream scratch(path, FileStream::OpenMode::CreateExclusive);
        scratch.WriteBuffer(data, length);
        return;
    }
    ReplacingFile replacement(path);
    {
        FileStream scratch(replacement.TempPath(), FileStream::OpenMode::CreateExclusive);
        scratch.WriteBuffer(data, length);
    }
    replacement.Commit();
}

} // namespace

bool ExtractPayload(const std::string& packagePath, const std::string& scratchPath) noexcept
{
    try {
        FileStream package(packagePath, FileStream::OpenMode::ReadShareAll);
        return ExtractPayload(package, scratchPath);
    } catch (...) {
        return false;
    }
}

bool ExtractPayload(FileStream& package, const std::string& scratchPath) noexcept
{
    try {
        const std::int64_t size = package.Size();
        if (size < kTrailerSize) {
            package.Close();
            return false;
        }
        package.Seek(size - kTrailerSize, FileStream::Origin::Begin);
        unsigned char raw[4];
        package.ReadBuffer(raw, sizeof raw);
        const std::int64_t trailer = DecodeTrailer(raw);
        // Checked before anything is allocated: the trailer may claim gigabytes.
        if (trailer < kTrailerSize || trailer > size) {
            package.Close();
            return false;
        }
        // Placed from the size the trailer was read at, so a package cut short meanwhile
        // gives a short read rather than bytes shifted from elsewhere.
        package.Seek(size - trailer, FileStream::Origin::Begin);
        const auto length = static_cast<std::size_t>(trailer - kTrailerSize);
        const auto payload = std::make_unique_for_overwrite<char[]>(length);
        package.ReadBuffer(payload.get(), length);
        const bool unchanged = package.Size() == size;
        const bool sameFile = IsSameFile(package, scratchPath);
        package.Close();
        if (!unchanged || sameFile)
            return false;

        WriteScratch(scratchPath, payload.get(), length);
        return true;
    } catch (...) {
        package.Close();
        return false;
    }
}

bool FillChapterTree(std::string_view chapterList, ChapterTreeTarget& tree)
{
    ChapterListParser parser(tree);
    parser.Feed(chapterList);
    return parser.Finish();
}

void LoadChapterTree(const std::string& scratchPath, ChapterTreeTarget& tree)
{
    Tmystream stream(scratchPath, FileStream::OpenMode::ReadExclusive);
    stream.Key = std::string(kCourseKey);
    tree.BeginUpdate();
    bool filled = false;
    try {
        tree.Clear();
        // The key starts over at every read, so reads of whole key lengths decipher exactly as one
        // read of the file would. Pieces that stay in the cache keep a long list from costing a
        // buffer of its own size; whole cache lines keep every piece's file offset on one, as the
        // buffer is.
        const std::size_t unit = std::lcm(kCourseKey.size(), AlignedBuffer::kAlignment);
        AlignedBuffer buffer((kLoadPiece + unit - 1) / unit * unit);
        ChapterListParser parser(tree);
        std::size_t n = buffer.size();
        while (n == buffer.size() && !parser.Ended()) {
            n = stream.Read(buffer.data(), buffer.size());
            parser.Feed(std::string_view(buffer.data(), n));
        }
        filled = parser.Finish();
    } catch (...) {
        tree.EndUpdate();
        stream.Close();
        tree.Repaint();
        throw;
    }
    tree.EndUpdate();
    stream.Close();
    if (filled)
        tree.ExpandTopmost();
}

void WritePackage(const std::string& path, std::string_view picture, std::string_view chapterList)
{
    if (chapterList.size() > static_cast<std::size_t>(INT32_MAX - kTrailerSize))
        throw CourseError("The chapter list is too large for a course package");
    const auto trailer = static_cast<std::uint32_t>(chapterList.size() + kTrailerSize);
    const unsigned char raw[4] = {
        static_cast<unsigned char>(trailer), static_cast<unsigned char>(trailer >> 8),
        static_cast<unsigned char>(trailer >> 16), static_cast<unsigned char>(trailer >> 24)};

    Tmystream out(path, FileStream::OpenMode::CreateExclusive);
    out.Key = std::string(kCourseKey);
    const auto writePlain = [&out](const void* data, std::size_t count) {
        if (out.FileStream::Write(data, count) != count)
            throw StreamError("Cannot write file \"" + out.FileName() +
                              "\". Not all bytes were written");
    };
    writePlain(picture.data(), picture.size());
    out.WriteBuffer(chapterList.data(), chapterList.size());
    writePlain(raw, sizeof raw);
}
