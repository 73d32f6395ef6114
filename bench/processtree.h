// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <sys/types.h>
#include <vector>

// pid and every live descendant, found through the parent field of /proc/<pid>/stat.
std::vector<pid_t> ProcessTree(pid_t root);

// Proportional set size of the tree in KiB: shared pages count once, split among their users.
// LUMETRA_BENCH_VERBOSE lists each process.
long long TreePssKiB(pid_t root);
