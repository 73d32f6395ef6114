// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "errors.h"

#include "base/codepage.h"
#include "base/posixfile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// If std::filesystem::absolute fails, the name is shown as given. The result is not made
// canonical, so links are not resolved.
std::string FullPath(const std::string& path)
{
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

std::string OpenMessage(const std::string& path, const std::string& reason)
{
    return "Cannot open file \"" + FullPath(path) + "\". " + reason;
}

} // namespace

// EWOULDBLOCK is what the non-blocking flock in FileStream reports when another process holds the
// lock.
std::string ReasonText(int errorNumber)
{
    // A held lock reads better in the words of a share violation than as EAGAIN.
    std::string reason = errorNumber == EWOULDBLOCK
                             ? std::string("The file is in use by another process")
                             : SystemErrorText(errorNumber);
    // Trailing spaces, newlines and other bytes up to 0x20 are stripped, then one final period,
    // because callers place the reason at the end of their own sentence.
    while (!reason.empty() && static_cast<unsigned char>(reason.back()) <= 0x20)
        reason.pop_back();
    if (!reason.empty() && reason.back() == '.')
        reason.pop_back();
    return reason;
}

FileOpenError::FileOpenError(const std::string& path, int errorNumber)
    : FileOpenError(path, ReasonText(errorNumber))
{}

FileOpenError::FileOpenError(const std::string& path, const std::string& reason)
    : CourseError(OpenMessage(path, reason)), m_path(FullPath(path))
{}

// what() carries the item converted to UTF-8, while item() keeps the original bytes.
LevelError::LevelError(int level, std::string item)
    : CourseError("Invalid level (" + std::to_string(level) + ") for item \"" +
                  Gb18030ToUtf8(item) + "\""),
      m_level(level), m_item(std::move(item))
{}
