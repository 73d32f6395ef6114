// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

QMenu* shownMenu()
{
    // Null both when no popup is up and when the popup is not a QMenu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* actionNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        // Accelerator marks are removed before comparing, so "&Close" matches "Close"; the first
        // match wins.
        if (action->text().remove(u'&') == text)
            return action;
    }
    return nullptr;
}

QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().remove(u'&');
    }
    return texts;
}

void rightClick(QWidget* widget, const QPoint& pos)
{
    QWidget* window = widget->window();
    // The click goes to the window handle at the mapped point, as the window system would deliver
    // it.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, pos));
}

void answerMessageBox(const QString& buttonText, QString* shownText)
{
    // Parented to the application so it outlives the caller; it polls every 20 ms because the box
    // runs its own modal loop after this returns.
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, buttonText, shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Keeps polling until a message box is the active modal widget.
        if (!box)
            return;
        if (shownText)
            *shownText = box->text();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove(u'&') == buttonText) {
                // Stopped and queued for deletion before the click, so it does not fire again
                // while the box closes.
                timer->stop();
                timer->deleteLater();
                button->click();
                return;
            }
        }
    });
    timer->start();
}
