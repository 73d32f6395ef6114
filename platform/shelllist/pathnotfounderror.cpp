// SPDX-License-Identifier: GPL-3.0-or-later
#include "pathnotfounderror.h"

#include <cerrno>
#include <cstring>

namespace {

// strerror speaks the user's locale, which need not be UTF-8.
std::string describe(const QString& path)
{
    const QString text = QString::fromLocal8Bit(std::strerror(ENOENT)) + u'\n' + path;
    return text.toStdString();
}

} // namespace

PathNotFoundError::PathNotFoundError(const QString& path)
    : std::runtime_error(describe(path)), m_path(path)
{}
