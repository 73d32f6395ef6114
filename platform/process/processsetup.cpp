// SPDX-License-Identifier: GPL-3.0-or-later
#include "processsetup.h"

#include "platform/browser/engineprocesses.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <clocale>
#include <malloc.h>

namespace {
constexpr char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";
bool g_glIntegrationSet = false;

// Runs inside the application object's constructor, once the platform is up.
void afterPlatform()
{
    // libmpv reads and writes numbers in the C locale and refuses to start in any other. The
    // application object has just taken the user's locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
    if (g_glIntegrationSet) {
        // Qt decides its OpenGL support on this first question; programs we start (a file's
        // viewer from the shared-articles page) get the environment as the learner had it.
        QOpenGLContext::supportsThreadedOpenGL();
        qunsetenv(kGlIntegration);
    }
}
} // namespace

void ProcessSetup::prepare()
{
    EngineProcesses::prepare();
    // Nothing here draws with OpenGL through Qt on X11: the web pages use Qt Quick's software
    // renderer, and mpv draws into a window of its own with its own context. Without this, the
    // web engine's start still loaded the GL driver, and with it LLVM's relocations: 35 MiB in a
    // process that never drew with them. A setting of the learner's own stays.
    if (!qEnvironmentVariableIsSet(kGlIntegration)) {
        qputenv(kGlIntegration, "none");
        g_glIntegrationSet = true;
    }
    qAddPreRoutine(afterPlatform);
    // Two heaps for all threads, not glibc's eight per core: mpv starts new threads with every
    // video lesson, and each new thread's heap kept what the last lesson freed, so that hundreds
    // of switches grew the process by a fifth (and the web engine's threads hold dozens more).
    mallopt(M_ARENA_MAX, 2);
}
