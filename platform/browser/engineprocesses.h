// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the web engine's helper processes start. They take their settings from the environment
// the engine finds when it starts, so this runs before the application object.
namespace EngineProcesses {

// Safe to call more than once; settings the user made in the environment stay.
void prepare();

} // namespace EngineProcesses
