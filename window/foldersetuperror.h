// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

// The learner's data folder could not be set up; what() names the folder and the reason (UTF-8).
class FolderSetupError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
