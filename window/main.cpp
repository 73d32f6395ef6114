// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainform.h"
#include "platform/dialogs/application.h"
#include "platform/player/player.h"

int main(int argc, char* argv[])
{
    Player::registerSchemes(); // before the application object, as the web engine requires
    Application app(argc, argv);
    TForm1 form(QCoreApplication::applicationFilePath());
    Form1 = &form;
    form.show();
    const int code = app.exec();
    Form1 = nullptr;
    return code;
}
