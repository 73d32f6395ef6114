// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// The floor for start-up: a bare window of the same size with the same three web browsers, built
// and navigated as the main window builds and navigates them (one shown, two on hidden pages).
#include "firstframe.h"
#include "platform/browser/webbrowser.h"
#include "window/mainform.h"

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
    auto* home = new WebBrowser(&window);
    home->setGeometry(64, 192, 697, 233);
    QWidget* hiddenPages[] = {new QWidget(&window), new QWidget(&window)};
    auto* urlNav = new WebBrowser(hiddenPages[0]);
    auto* topics = new WebBrowser(hiddenPages[1]);
    for (QWidget* page : hiddenPages)
        page->hide();

    const QString site = TForm1::builtInSiteAddress();
    home->navigate(site + QStringLiteral("/soft/kr/self_intro.php"));
    urlNav->navigate(site + QStringLiteral("/soft/kr/web_url.php"));
    topics->navigate(site + QStringLiteral("/topic/kr.php"));

    ReportFirstFrame(&window);
    window.show();
    return app.exec();
}
