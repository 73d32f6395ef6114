// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the web engine's helper processes start. They take their settings from the environment
// the engine finds when it starts, so this runs before the first profile, page or view.
namespace EngineProcesses {

// Safe to call more than once; settings the user made in the environment stay.
void prepare();

// Blocks from this size on come from the system and go back to it when freed, in the helper
// processes and in this one, unless the user chose otherwise.
inline constexpr int kMallocThreshold = 128 * 1024;
inline constexpr char kMallocTunables[] =
    "glibc.malloc.mmap_threshold=131072:glibc.malloc.trim_threshold=131072";

} // namespace EngineProcesses
