// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "settledwindow.h"

#include "platform/browser/webbrowser.h"
#include "window/mainform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebEnginePage>

bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    // WaitForMoreEvents would otherwise sleep while nothing happens, and conditions that depend
    // only on elapsed time would never be looked at again.
    QTimer keepAwake; // the loop wakes at least this often to look again
    keepAwake.start(5);
    while (!condition()) {
        // After 10 s it gives up and returns false; the condition may still come true later.
        if (clock.hasExpired(10000))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void ShowSettled(TForm1& form)
{
    int loaded = 0;
    {
        // Destroying the receiver at the end of the block disconnects the lambdas, so none of them
        // touches loaded once this function returns.
        const QObject receiver; // ends the connections with this block
        for (WebBrowser* browser : {form.HomeWB, form.UrlNavWB, form.corvanelWB})
            QObject::connect(browser->page(), &QWebEnginePage::loadFinished, &receiver,
                             [&loaded] { ++loaded; });
        form.show();
        // Counts every loadFinished, so a page finishing twice also counts; the result is ignored,
        // so after 10 s it goes on regardless.
        WaitFor([&loaded] { return loaded == 3; });
    }
    QElapsedTimer quiet;
    quiet.start();
    // Keeps handling events for 300 ms after the loads, letting the engine's follow-up work run
    // before the caller measures.
    WaitFor([&quiet] { return quiet.hasExpired(300); });
}
