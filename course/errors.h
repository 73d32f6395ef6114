// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include "base/codepage.h"

#include <stdexcept>
#include <string>

// Base of every error the course code raises; what() is UTF-8.
class CourseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened: "Cannot open file "<full path>". <reason>".
class FileOpenError : public CourseError
{
public:
    FileOpenError(const std::string& path, int errorNumber);
    // reason: for what has no errno value of its own, such as a FIFO where a file was expected
    FileOpenError(const std::string& path, const std::string& reason);
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Reading, writing or seeking an open file failed.
class StreamError : public CourseError
{
public:
    using CourseError::CourseError;
};

// A chapter list line is indented deeper than one level below the line before it.
class LevelError : public CourseError
{
public:
    // item: the line's node text in GB18030
    LevelError(int level, std::string item);
    int level() const { return m_level; }
    const std::string& item() const { return m_item; }

private:
    int m_level;
    std::string m_item;
};

// The system's reason text for an errno value, without trailing blanks and final period.
std::string ReasonText(int errorNumber);
