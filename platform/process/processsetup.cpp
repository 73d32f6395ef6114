// SPDX-License-Identifier: GPL-3.0-or-later
#include "processsetup.h"

#include "platform/browser/engineprocesses.h"
#include "platform/browser/webbrowser.h"
#include "platform/player/player.h"

#include <QCoreApplication>
#include <clocale>
#include <malloc.h>

namespace {
// libmpv reads and writes numbers in the C locale and refuses to start in any other. The
// application object takes the user's locale from the environment when it is made, and runs
// this right after.
void numbersInCLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
} // namespace

void ProcessSetup::prepare()
{
    WebBrowser::registerSchemes();
    Player::registerSchemes();
    EngineProcesses::prepare();
    // The web engine's views and the video canvas draw with OpenGL contexts that share their
    // resources; this is read when the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qAddPreRoutine(numbersInCLocale);
    // Two heaps for all threads, not glibc's eight per core: mpv starts new threads with every
    // video lesson, and each new thread's heap kept what the last lesson freed, so that hundreds
    // of switches grew the process by a fifth (and the web engine's threads hold dozens more).
    mallopt(M_ARENA_MAX, 2);
}
