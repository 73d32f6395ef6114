// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// The course road without a window: deciphering, extraction and tree loading, each beside the
// least work that moves the same bytes. Every benchmark checks what it produced.
#include "course/alignedbuffer.h"
#include "course/encry.h"
#include "course/memorytree.h"
#include "course/util.h"
#include "coursedata.h"
#include "floorreport.h"
#include "tests/support/tempdir.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kPayloadSize = 64 * kMiB;
constexpr std::size_t kPictureSize = 48 * 1024;

const TempDir& Dir()
{
    static const TempDir dir;
    return dir;
}

// 64 MiB of plain bytes and the file holding them enciphered in one piece.
struct CipherData
{
    std::string plain = RandomBytes(kPayloadSize);
    std::string stored = Encipher(plain, kCourseKey);
    std::string path = Dir().Write("cipher.bin", stored);
};

const CipherData& Cipher()
{
    static const CipherData data;
    return data;
}

// A course package: a picture with the enciphered 64 MiB payload and its trailer appended.
struct PackageData
{
    std::string path;
    std::string payload;
    PackageData()
    {
        payload = Cipher().stored;
        const auto trailer = static_cast<std::uint32_t>(payload.size() + 4);
        std::string bytes = RandomBytes(kPictureSize) + payload;
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(trailer >> shift);
        path = Dir().Write("course.jpeg", bytes);
    }
};

const PackageData& Package()
{
    static const PackageData data;
    return data;
}

// A scratch file per chapter list size, as extraction leaves it.
struct ChapterData
{
    ChapterList list;
    std::string path;      // enciphered
    std::string plainPath; // for the floor, which has nothing to decipher
};

const ChapterData& Chapters(std::size_t lines)
{
    static std::map<std::size_t, std::unique_ptr<ChapterData>> cache;
    auto& slot = cache[lines];
    if (!slot) {
        slot = std::make_unique<ChapterData>();
        slot->list = MakeChapterList(lines);
        slot->path = Dir().Write("chapters-" + std::to_string(lines) + ".amg",
                                 Encipher(slot->list.text, kCourseKey));
        slot->plainPath =
            Dir().Write("chapters-" + std::to_string(lines) + ".txt", slot->list.text);
    }
    return *slot;
}

int OpenOrThrow(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    return fd;
}

// Transfers

// One transfer of size bytes from the start of the enciphered file. Through Tmystream it
// deciphers; through the plain FileStream it shows what the kernel's copy alone costs.
template <class Stream> void Transfer(benchmark::State& state, std::size_t size)
{
    const CipherData& data = Cipher();
    Stream stream(data.path, FileStream::OpenMode::ReadShareAll);
    const std::string* expected = &data.stored;
    if constexpr (std::is_same_v<Stream, Tmystream>) {
        stream.Key = std::string(kCourseKey);
        expected = &data.plain;
    }
    // Aligned as the chapter tree loader's buffer is.
    AlignedBuffer out(size);
    std::memset(out.data(), 0, size);
    for (auto _ : state) {
        stream.Seek(0, FileStream::Origin::Begin);
        if (stream.Read(out.data(), size) != size) {
            state.SkipWithError("short read");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (std::memcmp(out.data(), expected->data(), size) != 0)
        state.SkipWithError("the bytes read differ from what the file holds");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void Memcpy(benchmark::State& state, std::size_t size)
{
    const CipherData& data = Cipher();
    AlignedBuffer out(size);
    std::memset(out.data(), 0, size);
    for (auto _ : state) {
        std::memcpy(out.data(), data.stored.data(), size);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (std::memcmp(out.data(), data.stored.data(), size) != 0)
        state.SkipWithError("copy differs");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// Extraction

void Extract(benchmark::State& state)
{
    const PackageData& package = Package();
    const std::string scratch = Dir().File("extract.amg");
    for (auto _ : state) {
        if (!ExtractPayload(package.path, scratch)) {
            state.SkipWithError("ExtractPayload returned false");
            break;
        }
    }
    if (ReadAll(scratch) != package.payload)
        state.SkipWithError("scratch file differs from the payload");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayloadSize));
}

// Reads the payload into memory in one piece and writes it out: what any copy must do.
void ReadWriteCopy(benchmark::State& state)
{
    const PackageData& package = Package();
    const std::string scratch = Dir().File("copy.amg");
    for (auto _ : state) {
        const int in = OpenOrThrow(package.path, O_RDONLY);
        const auto buffer = std::make_unique_for_overwrite<char[]>(kPayloadSize);
        const bool read = ::pread(in, buffer.get(), kPayloadSize, kPictureSize) ==
                          static_cast<ssize_t>(kPayloadSize);
        ::close(in);
        const int out = OpenOrThrow(scratch, O_WRONLY | O_CREAT | O_TRUNC);
        const bool written =
            ::write(out, buffer.get(), kPayloadSize) == static_cast<ssize_t>(kPayloadSize);
        ::close(out);
        if (!read || !written) {
            state.SkipWithError("copy failed");
            break;
        }
    }
    if (ReadAll(scratch) != package.payload)
        state.SkipWithError("copy differs from the payload");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayloadSize));
}

// Chapter tree

void LoadTree(benchmark::State& state, std::size_t lines)
{
    const ChapterData& data = Chapters(lines);
    // One tree reloaded, as the window's tree is on every course click; the first load, which
    // also grows the tree's buffers, is not timed.
    MemoryTree tree;
    LoadChapterTree(data.path, tree);
    for (auto _ : state) {
        LoadChapterTree(data.path, tree);
        if (tree.NodeCount() != lines) {
            state.SkipWithError("wrong node count");
            break;
        }
    }
    if (tree.Outline() != data.list.outline || !tree.At(tree.Roots().front()).expanded)
        state.SkipWithError("the tree differs from the chapter list");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines));
}

// Reads the chapter list in one call and finds its line ends: the least a loader must do.
void FindLineEnds(benchmark::State& state, std::size_t lines)
{
    const ChapterData& data = Chapters(lines);
    std::size_t ends = 0;
    for (auto _ : state) {
        const int in = OpenOrThrow(data.plainPath, O_RDONLY);
        struct stat info
        {
        };
        ::fstat(in, &info);
        const auto size = static_cast<std::size_t>(info.st_size);
        const auto buffer = std::make_unique_for_overwrite<char[]>(size);
        const bool read = ::read(in, buffer.get(), size) == static_cast<ssize_t>(size);
        ::close(in);
        if (!read) {
            state.SkipWithError("short read");
            break;
        }
        ends = static_cast<std::size_t>(std::count_if(
            buffer.get(), buffer.get() + size, [](char c) { return c == '\n' || c == '\r'; }));
        benchmark::DoNotOptimize(ends);
    }
    // CR LF counts twice here, and half the lines end with it.
    if (ends != lines + (lines + 3) / 4 + (lines + 1) / 4)
        state.SkipWithError("wrong number of line ends");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines));
}

// Every figure here is judged on the least of its repetitions.
template <class... Args>
benchmark::internal::Benchmark* Add(const std::string& name, benchmark::TimeUnit unit,
                                    Args&&... args)
{
    return AddMinimum(benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...))
        ->Unit(unit);
}

void Register()
{
    using benchmark::kMicrosecond;
    for (const auto& [label, size] : {std::pair{"1MiB", kMiB}, std::pair{"64MiB", kPayloadSize}}) {
        const std::string suffix = std::string("/") + label;
        for (auto* transfer : {Add("Decipher" + suffix, kMicrosecond, Transfer<Tmystream>, size),
                               Add("PlainRead" + suffix, kMicrosecond, Transfer<FileStream>, size),
                               Add("Memcpy" + suffix, kMicrosecond, Memcpy, size)}) {
            // A 1 MiB transfer takes some 50 us, well inside one of the machine's slow or fast
            // spells; more repetitions give it and its floor alike a fair chance at a fast one.
            if (size == kMiB)
                transfer->Repetitions(15);
        }
    }
    Add("ExtractPayload/64MiB", benchmark::kMillisecond, Extract);
    Add("ReadWriteCopy/64MiB", benchmark::kMillisecond, ReadWriteCopy);
    for (const std::size_t lines : {std::size_t{1000}, std::size_t{100000}, std::size_t{1000000}}) {
        const std::string suffix = '/' + std::to_string(lines);
        Add("LoadChapterTree" + suffix, kMicrosecond, LoadTree, lines);
        Add("FindLineEnds" + suffix, kMicrosecond, FindLineEnds, lines);
    }
}

std::vector<Figure> Figures()
{
    using Kind = Figure::Kind;
    return {
        {"Decipher 1 MiB vs memcpy", "Decipher/1MiB", "Memcpy/1MiB", Kind::ThroughputAtLeast, 0.5},
        {"Decipher 64 MiB vs memcpy", "Decipher/64MiB", "Memcpy/64MiB", Kind::ThroughputAtLeast,
         0.5},
        // The kernel's copy alone bounds what any read can reach against memcpy.
        {"  plain read 1 MiB vs memcpy", "PlainRead/1MiB", "Memcpy/1MiB", Kind::ThroughputAtLeast,
         0, true},
        {"  plain read 64 MiB vs memcpy", "PlainRead/64MiB", "Memcpy/64MiB",
         Kind::ThroughputAtLeast, 0, true},
        {"ExtractPayload 64 MiB vs copy", "ExtractPayload/64MiB", "ReadWriteCopy/64MiB",
         Kind::TimeAtMost, 1.3},
        {"LoadChapterTree 1k lines", "LoadChapterTree/1000", "FindLineEnds/1000", Kind::TimeAtMost,
         2.0},
        {"LoadChapterTree 100k lines", "LoadChapterTree/100000", "FindLineEnds/100000",
         Kind::TimeAtMost, 2.0},
        {"LoadChapterTree 1M lines", "LoadChapterTree/1000000", "FindLineEnds/1000000",
         Kind::TimeAtMost, 2.0},
        {"LoadChapterTree 1M vs 100k", "LoadChapterTree/1000000", "LoadChapterTree/100000",
         Kind::TimeAtMost, 12.0},
        // Buffers above 32 MiB get fresh pages from the kernel on every call; smaller ones are
        // reused by malloc. The floor shows what that alone does to the scaling.
        {"  floor 1M vs 100k", "FindLineEnds/1000000", "FindLineEnds/100000", Kind::TimeAtMost, 0,
         true},
    };
}

} // namespace

int main(int argc, char** argv)
{
    // The least of interleaved repetitions: on this shared machine the same loop runs at times
    // half as fast for seconds on end, and noise only ever adds time, so a median may set a
    // subject's slow spell against its floor's fast one. Flags given on the command line win.
    if (!InitializeBenchmarks(argc, argv,
                              {"--benchmark_repetitions=7",
                               "--benchmark_report_aggregates_only=true",
                               "--benchmark_enable_random_interleaving=true"}))
        return 1;
    Register();
    FloorReporter reporter(Figures(), FloorReporter::Clock::Cpu, "min");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AllHeld() ? 0 : 1;
}
