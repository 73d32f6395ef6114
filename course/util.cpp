// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "course/util.h"

#include "course/chaptertreetarget.h"
#include "course/encry.h"
#include "course/errors.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr std::int64_t kTrailerSize = 4;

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

// The first c in [from, to), else to.
const char* Find(const char* from, const char* to, char c)
{
    const void* found = std::memchr(from, c, static_cast<std::size_t>(to - from));
    return found ? static_cast<const char*>(found) : to;
}

bool IsIndent(char c)
{
    return c == '\t' || c == ' ';
}

// Builds the tree by indentation: a line may go at most one level deeper than the line before.
class TreeBuilder
{
public:
    explicit TreeBuilder(ChapterTreeTarget& tree) : m_tree(tree) {}

    void Add(std::string_view line)
    {
        std::size_t level = 0;
        while (level < line.size() && IsIndent(line[level]))
            ++level;
        const std::string_view text = line.substr(level);

        // m_path[d] is the ancestor at depth d of the node added last (itself at the back).
        if (m_path.empty()) {
            m_path.push_back(m_tree.AddRoot(text));
            return;
        }
        const std::size_t depth = m_path.size() - 1;
        if (level > depth + 1)
            throw LevelError(level > INT_MAX ? INT_MAX : static_cast<int>(level),
                             std::string(text));
        m_path.resize(level);
        m_path.push_back(level == 0 ? m_tree.AddRoot(text) : m_tree.AddChild(m_path.back(), text));
    }

    bool AddedAny() const { return !m_path.empty(); }

private:
    ChapterTreeTarget& m_tree;
    std::vector<ChapterTreeTarget::NodeId> m_path;
};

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

        FileStream scratch(scratchPath, FileStream::OpenMode::CreateExclusive);
        scratch.WriteBuffer(payload.get(), length);
        return true;
    } catch (...) {
        package.Close();
        return false;
    }
}

bool FillChapterTree(std::string_view chapterList, ChapterTreeTarget& tree)
{
    TreeBuilder builder(tree);
    if (chapterList.empty())
        return false;
    const char* const begin = chapterList.data();
    const char* const end = Find(begin, begin + chapterList.size(), '\0');
    // memchr looks at many bytes at once; remembering the next CR and LF means every byte is
    // looked at once for each, however the two kinds of line end are mixed.
    const char* nextCr = Find(begin, end, '\r');
    const char* nextLf = Find(begin, end, '\n');
    const char* start = begin;
    while (start < end) {
        if (nextCr < start)
            nextCr = Find(start, end, '\r');
        if (nextLf < start)
            nextLf = Find(start, end, '\n');
        const char* lineEnd = std::min(nextCr, nextLf);
        builder.Add(std::string_view(start, static_cast<std::size_t>(lineEnd - start)));
        if (lineEnd == end)
            break;
        if (lineEnd + 1 < end && lineEnd[0] == '\r' && lineEnd[1] == '\n')
            ++lineEnd;
        start = lineEnd + 1;
    }
    return builder.AddedAny();
}

void LoadChapterTree(const std::string& scratchPath, ChapterTreeTarget& tree)
{
    Tmystream stream(scratchPath, FileStream::OpenMode::ReadExclusive);
    stream.Key = std::string(kCourseKey);
    tree.BeginUpdate();
    bool filled = false;
    try {
        tree.Clear();
        // One read from the first byte, so the key index equals the payload offset.
        const auto size = static_cast<std::size_t>(stream.Size());
        const auto buffer = std::make_unique_for_overwrite<char[]>(size);
        const std::size_t n = stream.Read(buffer.get(), size);
        filled = FillChapterTree(std::string_view(buffer.get(), n), tree);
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
