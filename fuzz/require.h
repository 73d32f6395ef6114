// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <cstdlib>

// A broken property stops the fuzzer with the input that broke it; assert() would vanish from a
// build with NDEBUG.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}
