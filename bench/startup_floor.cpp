// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// The floor for start-up: a bare Qt window of the main window's size and place, with nothing
// in it.
#include "firstframe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(868, 528);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.rect();
        frame.moveCenter(screen->geometry().center());
        window.move(frame.topLeft());
    }
    ReportFirstFrame(&window);
    window.show();
    return app.exec();
}
