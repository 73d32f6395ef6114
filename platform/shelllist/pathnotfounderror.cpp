// SPDX-License-Identifier: GPL-3.0-or-later
#include "pathnotfounderror.h"

#include "localetext.h"

#include <cerrno>

namespace {

std::string describe(const QString& path)
{
    // The system's text for ENOENT, in the locale's language, then the path on a line of its own.
    const QString text = LocaleText::systemError(ENOENT) + u'\n' + path;
    return text.toStdString();
}

} // namespace

// The path is kept apart from the message text.
PathNotFoundError::PathNotFoundError(const QString& path)
    : std::runtime_error(describe(path)), m_path(path)
{}
