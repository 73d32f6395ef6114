// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "benchdir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>
#include <vector>

namespace fs = std::filesystem;

BenchDir::BenchDir()
{
    const char* chosen = std::getenv("LUMETRA_BENCH_DIR");
    // An unset or empty variable falls back to the system's temporary folder.
    const fs::path base = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
    std::string pattern = (base / "lumetra-bench-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot create a folder under " + base.string());
    m_path = name.data();
}

BenchDir::~BenchDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string BenchDir::File(std::string_view name) const
{
    // name is appended as given, with no check on its content.
    return m_path + "/" + std::string(name);
}

std::string BenchDir::Write(std::string_view name, std::string_view bytes) const
{
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // flush returns the stream, whose state records a failed open or a failed write alike, so both
    // end here with the path in the message.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // istreambuf_iterator reads the raw bytes without skipping whitespace, so the result is the
    // file exactly.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
