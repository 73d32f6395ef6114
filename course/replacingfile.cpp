// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "replacingfile.h"

#include "errors.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void CannotWrite(const std::string& path, int errorNumber)
{
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    throw CourseError("Cannot write file \"" + (ec ? path : full.string()) + "\". " +
                      ReasonText(errorNumber));
}

} // namespace

ReplacingFile::ReplacingFile(std::string target) : m_target(std::move(target))
{
    std::string pattern = m_target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        CannotWrite(m_target, errno);
    ::close(fd);
    m_temp = name.data();
}

ReplacingFile::~ReplacingFile()
{
    if (!m_committed)
        ::unlink(m_temp.c_str());
}

void ReplacingFile::Commit()
{
    // mkstemp makes the file private; give it the mode of the regular file it replaces, or the
    // usual one for new files. Never a link's target's: that file stays where it is.
    struct stat existing
    {
    };
    mode_t mode;
    if (::lstat(m_target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::chmod(m_temp.c_str(), mode) != 0 || std::rename(m_temp.c_str(), m_target.c_str()) != 0)
        CannotWrite(m_target, errno);
    m_committed = true;
}
