// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpage.h"

#include "playerscheme.h"

using namespace Qt::StringLiterals;

void FlashPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                         const QString& sourceID)
{
    // Only our own script may report; a movie's own log lines come from the runtime's files.
    if (sourceID != PlayerSchemeHandler::pageUrl(u"player.js"_s).toString())
        return;
    const QStringList parts = message.split(u' ');
    if (parts.size() == 1 && parts[0] == "lumetra:prepared"_L1)
        emit runtimePrepared();
    else if (parts.size() >= 2 && parts[0] == "lumetra:playing"_L1)
        emit moviePlaying(parts[1]);
    else if (parts.size() == 2 && parts[0] == "lumetra:paused"_L1)
        emit moviePaused(parts[1], true);
    else if (parts.size() == 2 && parts[0] == "lumetra:resumed"_L1)
        emit moviePaused(parts[1], false);
    else if (parts.size() >= 2 && parts[0] == "lumetra:failed"_L1)
        emit movieFailed(parts[1], parts.mid(2).join(u' '));
}

bool FlashPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    // The player page stays; links a movie opens go nowhere inside the player area.
    return !isMainFrame || url == PlayerSchemeHandler::pageUrl(u"player.html"_s);
}
