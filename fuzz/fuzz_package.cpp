// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// Whole package bytes: extraction into the scratch file, then the chapter tree from it.
#include "course/errors.h"
#include "course/memorytree.h"
#include "course/util.h"
#include "require.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Own folder per process, so parallel jobs never share a package or scratch file.
std::filesystem::path g_folder;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumetra-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr);
    g_folder = pattern;
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string package = (g_folder / "course.jpeg").string();
    const std::string scratch = (g_folder / "98981293.amg").string();
    {
        std::ofstream out(package, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::filesystem::remove(scratch);

    // What a correct extraction must produce, computed straight from the bytes.
    bool usable = size >= 4;
    std::string payload;
    if (usable) {
        const std::uint32_t raw =
            std::uint32_t{data[size - 4]} | std::uint32_t{data[size - 3]} << 8 |
            std::uint32_t{data[size - 2]} << 16 | std::uint32_t{data[size - 1]} << 24;
        const auto trailer = static_cast<std::int64_t>(static_cast<std::int32_t>(raw));
        usable = trailer >= 4 && trailer <= static_cast<std::int64_t>(size);
        if (usable)
            payload.assign(reinterpret_cast<const char*>(data) + size - trailer,
                           static_cast<std::size_t>(trailer - 4));
    }

    const bool extracted = ExtractPayload(package, scratch);
    Require(extracted == usable);
    if (!extracted) {
        Require(!std::filesystem::exists(scratch));
        return 0;
    }
    Require(Slurp(scratch) == payload);

    MemoryTree tree;
    try {
        LoadChapterTree(scratch, tree);
    } catch (const LevelError&) {
        // A malformed list is an expected outcome; the partial tree must still walk.
    }
    std::size_t visited = 0;
    tree.Walk([&visited](const MemoryTree::Node&) { ++visited; });
    Require(visited == tree.NodeCount());
    (void)tree.Outline();
    return 0;
}
