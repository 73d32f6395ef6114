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

// Memory the tree holds, each physical page counted once however many of its processes map it,
// in KiB: the tree's PSS as it would be with no process outside the tree sharing its pages (other
// programs on the machine that map the same libraries lower the tree's PSS by their share).
// Reads page frame numbers from /proc/<pid>/pagemap, which needs CAP_SYS_ADMIN; -1 without it.
long long TreeUniqueKiB(pid_t root);
