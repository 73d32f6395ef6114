// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// The program's own start-up (as window/main.cpp), run from a program folder given as argument,
// reporting its first frame.
#include "firstframe.h"
#include "platform/dialogs/application.h"
#include "window/mainform.h"

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString programFile = args.size() > 1 ? args[1] + QStringLiteral("/lumetra")
                                                : QCoreApplication::applicationFilePath();
    TForm1 form(programFile);
    Form1 = &form;
    ReportFirstFrame(&form);
    form.show();
    const int code = app.exec();
    Form1 = nullptr;
    return code;
}
