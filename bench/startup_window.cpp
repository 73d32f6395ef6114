// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// The program's own start-up (as window/main.cpp), run from a program folder given as argument,
// with the built site, reporting its first frame.
#include "firstframe.h"
#include "platform/browser/webbrowser.h"
#include "platform/browser/webengine.h"
#include "platform/dialogs/application.h"
#include "platform/process/processsetup.h"
#include "window/mainform.h"

int main(int argc, char* argv[])
{
    ProcessSetup::prepare();
    Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString programFile = args.size() > 1 ? args[1] + QStringLiteral("/lumetra")
                                                : QCoreApplication::applicationFilePath();
    WebBrowser::setSiteDir(QStringLiteral(LUMETRA_SITE_DIR));
    WebEngine::setModuleFile(QStringLiteral(LUMETRA_WEBENGINE_MODULE));
    TForm1 form(ProgramFolders::portable(TForm1::folderOf(programFile)),
                TForm1::CoursePage::AfterFirstPaint);
    Form1 = &form;
    ReportFirstFrame(&form);
    form.show();
    const int code = app.exec();
    Form1 = nullptr;
    return code;
}
