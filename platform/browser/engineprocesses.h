// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the web engine's helper processes start. They take their settings from the environment
// the engine finds when it starts, so this runs before the application object.
namespace EngineProcesses {

// Safe to call more than once; settings the user made in the environment stay.
void prepare();

// Starts the web engine in this process unless it runs already. Its start sets environment
// variables, which no other thread may read meanwhile (glibc's getenv is not safe against
// setenv): code that starts threads of its own, such as libmpv's, calls this first.
void startEngine();

// Hands what this process's allocator keeps of freed memory back to the system. The engine's
// browser side lives here, under glibc's own thresholds: after a page and its process are gone,
// what it held stays in the arenas until this.
void releaseFreedMemory();

} // namespace EngineProcesses
