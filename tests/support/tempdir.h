// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <string>
#include <string_view>

// A fresh folder under $TMPDIR, removed with everything in it at destruction.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string File(std::string_view name) const;
    // Writes bytes to name inside the folder and returns the file's path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string m_path;
};

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::string ReadAll(const std::string& path);
bool Exists(const std::string& path);
