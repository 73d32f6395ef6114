// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <string>

// A temporary file beside target that replaces target only on Commit(), so a failure never
// leaves a half-written file and an existing target stays as it was.
class ReplacingFile
{
public:
    // Throws CourseError when the temporary file cannot be created.
    explicit ReplacingFile(std::string target);
    ~ReplacingFile(); // removes the temporary file unless committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    const std::string& TempPath() const { return m_temp; }
    // Renames the temporary file onto target. Throws CourseError.
    void Commit();

private:
    std::string m_target;
    std::string m_temp;
    bool m_committed = false;
};
