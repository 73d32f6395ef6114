// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the whole process needs set before anything else runs: the web engine reads its flags and
// its sandbox setting from the environment when it starts, Qt picks its OpenGL support once, and
// libmpv needs the C numeric locale. Widgets then set up nothing process-wide of their own.
namespace ProcessSetup {

// Call first in main, before the application object; once.
void prepare();

} // namespace ProcessSetup
