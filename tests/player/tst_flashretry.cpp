// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/flashview.h"
#include "platform/player/player.h"
#include "platform/process/processsetup.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace {
// Folder given at build time; the test plays lesson1.swf from it.
const QString kMovies = QStringLiteral(LUMETRA_DEMO_MOVIES_DIR);
constexpr int kStartTimeoutMs = 30000;
} // namespace

// A player page that fails to load is loaded once more before the learner sees an error. The
// failure is forced: the page's file is missing when it is first asked for.
class TestFlashRetry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void failedPageLoadIsRetried_data();
    void failedPageLoadIsRetried();

private:
    QTemporaryDir m_files;
    QString m_page;
};

// Copies the player's files into a temporary folder so the test can rename player.html there, then
// points Player at that copy.
void TestFlashRetry::initTestCase()
{
    std::error_code error;
    std::filesystem::copy(QFile::encodeName(QStringLiteral(LUMETRA_PLAYER_FILES_DIR)).toStdString(),
                          QFile::encodeName(m_files.path()).toStdString(),
                          std::filesystem::copy_options::recursive, error);
    // The error_code overload of std::filesystem::copy reports failure here instead of throwing.
    QVERIFY2(!error, error.message().c_str());
    m_page = m_files.filePath(u"player.html"_s);
    Player::setFilesDir(m_files.path());
}

void TestFlashRetry::failedPageLoadIsRetried_data()
{
    // pageReturns says whether the page file is put back after the first failed load.
    QTest::addColumn<bool>("pageReturns");
    QTest::newRow("second load succeeds") << true;
    QTest::newRow("second load fails too") << false;
}

void TestFlashRetry::failedPageLoadIsRetried()
{
    QFETCH(bool, pageReturns);
    // The file is moved aside before the player starts so the first request fails; the scope guard
    // renames it back on any exit, a failed check included, and does nothing if it is already
    // back.
    const QString away = m_page + u".away"_s;
    QVERIFY(QFile::rename(m_page, away));
    const auto putBack = qScopeGuard([&] { QFile::rename(away, m_page); });

    const QRegularExpression noted(u"^The player page did not load: "_s);
    // One warning per failed load: one when the second load succeeds, two when both fail; QTest
    // also fails the row if an announced warning never comes.
    for (int i = pageReturns ? 1 : 2; i > 0; --i)
        QTest::ignoreMessage(QtWarningMsg, noted);
    Player player;
    player.resize(577, 472);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    player.setBaseDir(m_files.path());
    player.setMovie(kMovies + u"/lesson1.swf"_s);
    player.play();
    auto* flash = player.findChild<FlashView*>();
    QVERIFY(flash);
    int failedLoads = 0;
    // After the view's own handler, which has asked for the page again by then.
    connect(flash->view()->page(), &QWebEnginePage::loadFinished, this, [&](bool ok) {
        // Only the first failure restores the file, and only in the succeeding row, so the retry
        // finds it there; failedLoads counts every failed load in both rows.
        if (!ok && ++failedLoads == 1 && pageReturns)
            QVERIFY(QFile::rename(away, m_page));
    });

    if (pageReturns) {
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), Player::State::Playing, kStartTimeoutMs);
        QCOMPARE(failedLoads, 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), Player::State::Failed, kStartTimeoutMs);
        QCOMPARE(failedLoads, 2);
        // On failure the player's area shows a QLabel with the reason in place of the web view.
        const auto* label = qobject_cast<const QLabel*>(player.currentView());
        QVERIFY(label && label->text().contains(u"The player page cannot be loaded"_s));
    }
    // Both rows retry exactly once: a retry that fails too is not retried again.
    QCOMPARE(flash->pageLoadRetries(), 1);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "C.UTF-8");
    ProcessSetup::prepare();
    QApplication app(argc, argv);
    TestFlashRetry test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_flashretry.moc"
