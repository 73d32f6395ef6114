// SPDX-License-Identifier: GPL-3.0-or-later
// The web engine module as the program meets it: not linked, loaded by its path once the window
// is on screen. A module that cannot be loaded is said so in each browser's place and in a Flash
// lesson's, and the window goes on; the real one is loaded only after the first paint.
#include "platform/browser/webbrowser.h"
#include "platform/browser/webengine.h"
#include "platform/player/player.h"
#include "tests/support/firstpaintprobe.h"
#include "tests/support/guitestmain.h"
#include "tests/support/screenpixels.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <set>

using namespace Qt::StringLiterals;

namespace {
constexpr int kTimeoutMs = 30000;

bool engineMapped()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

QString shownText(const QWidget& widget)
{
    QString text;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (label->isVisible())
            text += label->text();
    }
    return text;
}

// The number of different colours on the widget's part of the screen.
int colours(const QWidget& widget)
{
    const QImage image = screenPixels(widget);
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y));
    }
    return static_cast<int>(seen.size());
}

} // namespace

class TestWebEngineModule : public QObject
{
    Q_OBJECT
private slots:
    void missingModuleIsSaid();
    void moduleLoadsAfterFirstPaint();
};

void TestWebEngineModule::missingModuleIsSaid()
{
    WebEngine::setModuleFile(u"/nonexistent/lumetra-webengine.so"_s);
    QWidget window;
    window.resize(600, 400);
    auto* layout = new QVBoxLayout(&window);
    auto* browser = new WebBrowser;
    auto* player = new Player;
    layout->addWidget(browser);
    layout->addWidget(player);
    browser->navigate(WebBrowser::builtInSiteAddress() + u"/soft/kr/self_intro.php"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTRY_VERIFY_WITH_TIMEOUT(shownText(*browser).startsWith(u"The web pages cannot be shown: "_s),
                             kTimeoutMs);
    QVERIFY2(shownText(*browser).contains(u"lumetra-webengine.so"_s),
             qPrintable(shownText(*browser)));
    QVERIFY(!browser->hasStarted());
    QVERIFY(!browser->page());

    // A Flash lesson, readied and then played: the reason, never a crash.
    const QString lesson = QStringLiteral(LUMETRA_DEMO_MOVIES_DIR) + u"/lesson1.swf"_s;
    QVERIFY(QFile::exists(lesson));
    player->prepare(lesson);
    player->setMovie(lesson);
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(player->state(), Player::State::Failed, kTimeoutMs);
    QVERIFY2(shownText(*player).contains(u"Flash lessons cannot be played here: "_s),
             qPrintable(shownText(*player)));
    QVERIFY(!WebEngine::isLoaded());
    QVERIFY(!engineMapped());
}

void TestWebEngineModule::moduleLoadsAfterFirstPaint()
{
    WebEngine::setModuleFile(QStringLiteral(LUMETRA_WEBENGINE_MODULE));
    WebBrowser::setSiteDir(QStringLiteral(LUMETRA_SITE_DIR));
    WebBrowser browser;
    browser.resize(697, 233);
    bool engineAtFirstPaint = true;
    const FirstPaintProbe probe(&browser, [&] { engineAtFirstPaint = engineMapped(); });
    browser.navigate(WebBrowser::builtInSiteAddress() + u"/soft/kr/self_intro.php"_s);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    QTRY_VERIFY(probe.painted());
    QVERIFY2(!engineAtFirstPaint, "the web engine was loaded before the first paint");

    QTRY_VERIFY_WITH_TIMEOUT(browser.hasStarted(), kTimeoutMs);
    QVERIFY(WebEngine::isLoaded());
    QVERIFY(engineMapped());
    QVERIFY(browser.page());
    // The page is drawn: headings, text and links, not one blank colour.
    QTRY_VERIFY_WITH_TIMEOUT(colours(browser) > 20, kTimeoutMs);
    QVERIFY(shownText(browser).isEmpty());
}

LUMETRA_PROCESS_TEST_MAIN(TestWebEngineModule, QApplication)

#include "tst_webenginemodule.moc"
