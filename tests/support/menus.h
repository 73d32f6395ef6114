// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// The popup menu that is up now, or null.
QMenu* shownMenu();

// The menu's actions by their text without the accelerator mark.
QAction* actionNamed(const QMenu* menu, const QString& text);
// The texts of the menu's actions, without separators and accelerator marks.
QStringList actionTexts(const QMenu* menu);

// A right-click as the window system delivers it, which is what makes a context-menu event:
// sent to the widget's window, at pos in the widget's coordinates.
void rightClick(QWidget* widget, const QPoint& pos);

// Answers the next message box with the button that carries the text, once it is up; its text
// goes to shownText when given.
void answerMessageBox(const QString& buttonText, QString* shownText = nullptr);
