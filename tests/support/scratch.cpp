// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "scratch.h"

#include "course/encry.h"
#include "course/util.h"
#include "tempdir.h"

// The file name is fixed, so each folder holds one scratch file. CreateExclusive opens it only as
// a new file. Key is set before WriteBuffer, so the whole list is written enciphered with the
// course key in one call.
std::string WriteScratch(const TempDir& dir, const std::string& chapterList)
{
    const std::string path = dir.File("98981293.amg");
    Tmystream out(path, FileStream::OpenMode::CreateExclusive);
    out.Key = std::string(kCourseKey);
    out.WriteBuffer(chapterList.data(), chapterList.size());
    return path;
}
