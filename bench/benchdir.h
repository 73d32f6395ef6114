// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <string>
#include <string_view>

// A fresh folder under $LUMETRA_BENCH_DIR, else the temporary folder, removed with its content at
// destruction. Files written there are read back from the page cache; subjects and floors use the
// same folder, so no figure pays for a disk the other skips. (tmpfs is no stand-in for a disk
// here: it reads at about half the speed of a disk file's page cache.)
class BenchDir
{
public:
    BenchDir();
    ~BenchDir();
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string File(std::string_view name) const;
    // Writes bytes to name inside the folder and returns the file's path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string m_path;
};

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::string ReadAll(const std::string& path);
