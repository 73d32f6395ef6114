// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpage.h"

#include "playerscheme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

using namespace Qt::StringLiterals;

void FlashPage::prepare(bool withLesson)
{
    call("prepare"_L1, {withLesson});
}

void FlashPage::openSound()
{
    call("openSound"_L1, {});
}

void FlashPage::play()
{
    call("play"_L1, {});
}

void FlashPage::stop()
{
    call("stop"_L1, {});
}

void FlashPage::pause()
{
    call("pause"_L1, {});
}

void FlashPage::resume()
{
    call("resume"_L1, {});
}

void FlashPage::setVolume(double volume)
{
    // JSON has no NaN: a volume that is no number turns the sound off rather than up.
    call("setVolume"_L1, {std::isfinite(volume) ? volume : 0.0});
}

void FlashPage::call(QLatin1StringView function, const QJsonArray& arguments)
{
    // The arguments as a JSON array, spread into the call: JSON is a subset of script, so strings
    // arrive as the very values they were, whatever quotes or line breaks they hold.
    const QString script = u"lumetra.%1(...%2)"_s.arg(
        function, QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)));
    // A call into a function the page lacks fails only inside the page: it is said here.
    runJavaScript(
        u"(() => { try { %1; return null; } catch (error) { return String(error); } })()"_s.arg(
            script),
        [function](const QVariant& failure) {
            if (failure.typeId() == QMetaType::QString)
                qWarning("The player page refused %s: %s", function.data(),
                         qPrintable(failure.toString()));
        });
}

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
