// SPDX-License-Identifier: GPL-3.0-or-later
#include "processsetup.h"

#include "platform/browser/engineprocesses.h"
#include "platform/browser/webbrowser.h"
#include "platform/player/player.h"

#include <QCoreApplication>
#include <clocale>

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
}
