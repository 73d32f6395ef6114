// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

// A folder that was asked for does not exist. what() is UTF-8: the system's own message for a
// missing path, a line break, and the path as it was given.
class PathNotFoundError : public std::runtime_error
{
public:
    explicit PathNotFoundError(const QString& path);

    QString path() const { return m_path; }

private:
    QString m_path;
};
