// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/flashpage.h"
#include "platform/player/playerscheme.h"
#include "platform/process/processsetup.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Upper bound for every wait in this file: the first page load, each evaluate round trip and the
// end marker of the report test.
constexpr int kTimeoutMs = 30000;

// A stand-in for the player's script: it notes every call made to it, and reports what the test
// asks of it from its own file. Another file of the page, as the runtime's are, reports too.
const char* const kPage = R"(<!DOCTYPE html>
<html><head><script src="other.js"></script><script src="player.js"></script></head>
<body></body></html>)";
// Every property read on the proxy returns a function that appends the property's name and its
// arguments to window.calls, so each method the page's calls invoke on this object is recorded in
// order, e.g. a call with true is stored as ["prepare",true]; report logs a line to the console
// from player.js itself.
const char* const kPlayerScript = R"("use strict";
window.calls = [];
const lumetra = new Proxy({}, {
    get: (target, name) => (...args) => { window.calls.push([name, ...args]); },
});
window.report = (line) => console.info(line);
)";
// forge logs exactly as report does but from other.js, so rows that use it expect no signal: the
// page must tell console lines apart by the file they come from, not by their text.
const char* const kOtherScript = R"(window.forge = (line) => console.info(line);
)";

// True only if the file opened and at least one byte was written, so an empty text also counts as
// failure.
bool writeFile(const QString& path, const char* text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) > 0;
}
} // namespace

// The page's script is reached only through the page's typed calls, and speaks only through its
// typed signals.
class TestFlashPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void callsArriveAsValues_data();
    void callsArriveAsValues();
    void onlyThePagesOwnScriptReports_data();
    void onlyThePagesOwnScriptReports();

private:
    QVariant evaluate(const QString& script);

    QTemporaryDir m_files;
    // The page is built on this profile and the scheme handler is installed in it; cleanupTestCase
    // resets all three itself instead of leaving it to member destruction.
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<PlayerSchemeHandler> m_scheme;
    std::unique_ptr<FlashPage> m_page;
};

// Writes the three files, installs the handler so addresses under PlayerSchemeHandler::scheme are
// served from m_files, then loads player.html once; every test function shares this one loaded
// page, which is why init only has to clear window.calls.
void TestFlashPage::initTestCase()
{
    QVERIFY(writeFile(m_files.filePath(u"player.html"_s), kPage));
    QVERIFY(writeFile(m_files.filePath(u"player.js"_s), kPlayerScript));
    QVERIFY(writeFile(m_files.filePath(u"other.js"_s), kOtherScript));
    m_profile = std::make_unique<QWebEngineProfile>();
    m_scheme = std::make_unique<PlayerSchemeHandler>(m_files.path());
    m_profile->installUrlSchemeHandler(PlayerSchemeHandler::scheme, m_scheme.get());
    m_page = std::make_unique<FlashPage>(m_profile.get());
    // The spy is made before setUrl so a load that finishes at once is not missed.
    QSignalSpy loaded(m_page.get(), &QWebEnginePage::loadFinished);
    m_page->setUrl(PlayerSchemeHandler::pageUrl(u"player.html"_s));
    QVERIFY(loaded.wait(kTimeoutMs));
    // loadFinished carries ok as its first argument; false means the page did not load.
    QCOMPARE(loaded.first().first().toBool(), true);
}

void TestFlashPage::init()
{
    // Clears the proxy's record so each row compares only its own calls; the trailing true gives
    // the script a value, so a false result shows the script did not run.
    QVERIFY(evaluate(u"window.calls = []; true"_s).toBool());
}

void TestFlashPage::cleanup()
{
    // callsArriveAsValues sets the default locale per row; resetting it here keeps a de_DE row
    // from shaping the rows after it.
    QLocale::setDefault(QLocale::c());
}

void TestFlashPage::cleanupTestCase()
{
    m_page.reset(); // before its profile
    m_profile.reset();
    // The handler goes last, after the profile it was installed in.
    m_scheme.reset();
}

// Runs script on the page and spins the event loop until the callback delivers its value or
// kTimeoutMs passes; on timeout it only warns and returns an invalid QVariant, so the caller's
// comparison fails instead of hanging.
QVariant TestFlashPage::evaluate(const QString& script)
{
    QVariant result;
    bool done = false;
    m_page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&done] { return done; }, kTimeoutMs))
        qWarning("the page gave no answer to: %s", qPrintable(script));
    return result;
}

void TestFlashPage::callsArriveAsValues_data()
{
    // Each row gives the calls to make on the page, the default locale in force while they run,
    // and the JSON of window.calls afterwards.
    QTest::addColumn<std::function<void(FlashPage&)>>("call");
    QTest::addColumn<QString>("locale");   // the program's, which must not shape a number
    QTest::addColumn<QString>("expected"); // the call as the page saw it, as JSON
    QTest::newRow("volume") << std::function([](FlashPage& page) { page.setVolume(0.25); })
                            << u"C"_s << uR"([["setVolume",0.25]])"_s;
    // Under de_DE locale-aware formatting would write 0.25 as 0,25; the page must still see the
    // JSON number 0.25.
    QTest::newRow("volume, decimal comma")
        << std::function([](FlashPage& page) { page.setVolume(0.25); }) << u"de_DE"_s
        << uR"([["setVolume",0.25]])"_s;
    // A NaN volume must reach the page as 0.
    QTest::newRow("volume that is no number")
        << std::function([](FlashPage& page) { page.setVolume(std::nan("")); }) << u"C"_s
        << uR"([["setVolume",0]])"_s;
    // prepare() with no argument must send true, the same as prepare(true).
    QTest::newRow("prepare with the lesson")
        << std::function([](FlashPage& page) { page.prepare(); }) << u"C"_s
        << uR"([["prepare",true]])"_s;
    QTest::newRow("prepare without") << std::function([](FlashPage& page) { page.prepare(false); })
                                     << u"C"_s << uR"([["prepare",false]])"_s;
    // Five calls in one row check that they arrive in the order made and that calls without
    // arguments carry none, e.g. ["play"] rather than ["play",null].
    QTest::newRow("one after another") << std::function([](FlashPage& page) {
        page.play();
        page.pause();
        page.resume();
        page.stop();
        page.openSound();
    }) << u"C"_s << uR"([["play"],["pause"],["resume"],["stop"],["openSound"]])"_s;
}

void TestFlashPage::callsArriveAsValues()
{
    QFETCH(std::function<void(FlashPage&)>, call);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    // The locale is set before the call so any number formatting inside FlashPage runs under it.
    QLocale::setDefault(QLocale(locale));
    call(*m_page);
    QCOMPARE(evaluate(u"JSON.stringify(window.calls)"_s).toString(), expected);
}

void TestFlashPage::onlyThePagesOwnScriptReports_data()
{
    // reporter is evaluated as a JavaScript function: report, forge, or an arrow function written
    // by the test's own script.
    QTest::addColumn<QString>("reporter"); // a function of the page
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected"); // the signals, one word each, then their arguments
    QTest::newRow("prepared") << u"report"_s << u"lumetra:prepared"_s << u"prepared"_s;
    QTest::newRow("playing") << u"report"_s << u"lumetra:playing 7"_s << u"playing 7"_s;
    // paused and resumed both come out as moviePaused, told apart by its bool: paused 7 gives
    // true, resumed 7 gives false.
    QTest::newRow("paused") << u"report"_s << u"lumetra:paused 7"_s << u"paused 7 true"_s;
    QTest::newRow("resumed") << u"report"_s << u"lumetra:resumed 7"_s << u"paused 7 false"_s;
    // The reason runs from after the generation to the end of the line and is kept whole, quotes
    // and double space included, so the page must not split it on spaces.
    QTest::newRow("failed, with the reason whole")
        << u"report"_s << u"lumetra:failed 7 Error: \"a b\"  c"_s
        << u"failed 7 Error: \"a b\"  c"_s;
    // A word the page does not know raises no signal at all.
    QTest::newRow("unknown word") << u"report"_s << u"lumetra:stopped 7"_s << QString();
    QTest::newRow("another file's prepared") << u"forge"_s << u"lumetra:prepared"_s << QString();
    QTest::newRow("another file's playing") << u"forge"_s << u"lumetra:playing 7"_s << QString();
    QTest::newRow("another file's failure")
        << u"forge"_s << u"lumetra:failed 7 forged"_s << QString();
    // This function is defined by the script that runJavaScript sends, not by player.js, so its
    // line is refused like forge's.
    QTest::newRow("the program's own script")
        << u"(line) => console.info(line)"_s << u"lumetra:failed 7 forged"_s << QString();
}

void TestFlashPage::onlyThePagesOwnScriptReports()
{
    QFETCH(QString, reporter);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QStringList seen;
    // The receiver lives in this frame, so the connections end with the function; otherwise
    // lambdas holding references to seen would still run in later rows.
    const QObject receiver;
    connect(m_page.get(), &FlashPage::runtimePrepared, &receiver, [&] { seen << u"prepared"_s; });
    connect(m_page.get(), &FlashPage::moviePlaying, &receiver,
            [&](const QString& generation) { seen << u"playing "_s + generation; });
    connect(m_page.get(), &FlashPage::moviePaused, &receiver,
            [&](const QString& generation, bool paused) {
                seen << u"paused %1 %2"_s.arg(generation, paused ? u"true"_s : u"false"_s);
            });
    connect(m_page.get(), &FlashPage::movieFailed, &receiver,
            [&](const QString& generation, const QString& reason) {
                seen << u"failed %1 %2"_s.arg(generation, reason);
            });
    // A last line from our own script marks the end: every line before it has been seen then.
    QSignalSpy end(m_page.get(), &FlashPage::moviePlaying);
    // line goes through a one-element JSON array that is spread into the call, so quotes and
    // spaces reach the function exactly; e.g. the second playing row becomes
    // (forge)(...["lumetra:playing 7"]).
    const QString lines =
        QString::fromUtf8(QJsonDocument(QJsonArray{line}).toJson(QJsonDocument::Compact));
    evaluate(u"(%1)(...%2); report('lumetra:playing end')"_s.arg(reporter, lines));
    // The last playing signal is checked to be end, since a row such as playing 7 raises
    // moviePlaying before the marker does.
    QTRY_VERIFY_WITH_TIMEOUT(!end.isEmpty() && end.last().first() == u"end"_s, kTimeoutMs);
    // Drops the marker's own entry, which the playing recorder also added, leaving only what line
    // produced.
    seen.removeLast();
    // Rows expecting no signal give an empty QString, which matches the join of an empty list.
    QCOMPARE(seen.join(u'\n'), expected);
}

int main(int argc, char** argv)
{
    // Without DISPLAY the offscreen platform is used so the test runs without a screen; LANG is
    // fixed to C.UTF-8 whatever the machine's setting, and ProcessSetup::prepare runs before
    // QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "C.UTF-8");
    ProcessSetup::prepare();
    QApplication app(argc, argv);
    TestFlashPage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_flashpage.moc"
