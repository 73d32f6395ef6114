// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "errordisplay.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // The name, not the display name: Qt would append a display name to every window title.
    setApplicationName(titleFor(applicationFilePath()));
}

Application::~Application() = default;

QString Application::titleFor(const QString& programFile)
{
    QString name = programFile.mid(programFile.lastIndexOf(u'/') + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    return name.left(1) + name.mid(1).toLower();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    ErrorDisplay::guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
