// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainform.h"
#include "platform/browser/webbrowser.h"
#include "platform/browser/webengine.h"
#include "platform/dialogs/application.h"
#include "platform/dialogs/errordisplay.h"
#include "platform/player/player.h"
#include "platform/process/processsetup.h"
#include "programfolders.h"

int main(int argc, char* argv[])
{
    ProcessSetup::prepare();
    Application app(argc, argv);
    // Portable when a myfav folder lies beside the program; otherwise the installed data, with the
    // learner's folder under the application data location.
    const ProgramFolders folders =
        ProgramFolders::forProgram(QCoreApplication::applicationFilePath());
    // Before the window: nothing may have made the learner's folder when it is judged new.
    ErrorDisplay::guard([&folders] { folders.prepare(); });
    Player::setFilesDir(folders.playerFilesDir());
    WebBrowser::setSiteDir(folders.siteDir());
    WebEngine::setModuleFile(
        ProgramFolders::webEngineModule(QCoreApplication::applicationDirPath()));
    // The form lives on the stack for the whole event loop, and Form1 points to it only while that
    // loop runs.
    TForm1 form(folders, TForm1::CoursePage::AfterFirstPaint);
    Form1 = &form;
    form.show();
    const int code = app.exec();
    // Cleared before the form is destroyed, so nothing can reach a dead window through the global.
    Form1 = nullptr;
    return code;
}
