// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "scratchfile.h"

#include "course/errors.h"

#include <cerrno>
#include <cstdlib>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

ScratchFile::ScratchFile()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR is treated as unset.
    const std::string pattern =
        std::string(base && *base ? base : "/tmp") + "/lumetra-pack-XXXXXX.amg";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // The suffix length 4 keeps ".amg" after the six X's, which are replaced.
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
        throw CourseError("Cannot create a scratch file in \"" +
                          pattern.substr(0, pattern.rfind('/')) + "\". " + ReasonText(errno));
    ::close(fd);
    m_path = name.data();
}

ScratchFile::~ScratchFile()
{
    ::unlink(m_path.c_str());
}
