// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled into whatever links the web engine module (tests, benchmarks): the loader is handed
// the module's entry, and the module stays linked though nothing else names it.
#include "platform/browser/webengine.h"

extern "C" WebEngine* lumetra_web_engine(const WebEngine::Settings& settings);

namespace {
[[maybe_unused]] const bool kLinked = (WebEngine::setLinkedEntry(&lumetra_web_engine), true);
}
