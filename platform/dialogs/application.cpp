// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "errordisplay.h"
#include "interfacelanguage.h"

#include <QIcon>

using namespace Qt::StringLiterals;

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), m_language(std::make_unique<InterfaceLanguage>())
{
    // The name, not the display name: Qt would append a display name to every window title.
    setApplicationName(titleFor(applicationFilePath()));
    // Desktops match the window to its menu entry (and its icon) by this id.
    setDesktopFileName(QStringLiteral(LUMETRA_APP_ID));
    // Every window and message box without an icon of its own takes this one.
    setWindowIcon(QIcon(u":/lumetra/icon.svg"_s));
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
