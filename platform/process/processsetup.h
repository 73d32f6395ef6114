// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the whole process needs set before anything else runs: the web engine reads its URL
// schemes, its flags and its sandbox setting once, when the application object is made, and
// libmpv needs the C numeric locale. Widgets then set up nothing process-wide of their own.
namespace ProcessSetup {

// Call first in main, before the application object; once.
void prepare();

} // namespace ProcessSetup
