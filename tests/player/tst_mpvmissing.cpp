// SPDX-License-Identifier: GPL-3.0-or-later
// Video lessons where libmpv cannot be loaded: the player says why in its area, the program goes
// on, and nothing of the library is in memory before a video lesson asks for it.
#include "platform/player/mpvlibrary.h"
#include "platform/player/player.h"

#include <QFile>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString kMovies = QStringLiteral(LUMETRA_DEMO_MOVIES_DIR);
constexpr int kTimeoutMs = 30000;

bool libmpvMapped()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libmpv.so");
}

QString messageShown(const Player& player)
{
    const auto* label = qobject_cast<const QLabel*>(player.currentView());
    return label && label->isVisible() ? label->text() : QString();
}
} // namespace

class TestMpvMissing : public QObject
{
    Q_OBJECT
private slots:
    void lessonSaysLibmpvIsMissing();
};

void TestMpvMissing::lessonSaysLibmpvIsMissing()
{
    MpvLibrary::setFileName(u"lumetra-test-no-such-mpv"_s);
    Player player;
    player.resize(577, 472);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    QVERIFY(!libmpvMapped());

    // Readied at a course click, then played twice: each time the reason, never a crash.
    player.prepare(kMovies + u"/video1.webm"_s);
    for (const QString& movie : {u"/video1.webm"_s, u"/video2.mp4"_s}) {
        player.setMovie(kMovies + movie);
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), Player::State::Failed, kTimeoutMs);
        const QString message = messageShown(player);
        QVERIFY2(message.startsWith(u"Cannot play the movie"_s), qPrintable(message));
        QVERIFY2(message.contains(movie.mid(1)), qPrintable(message));
        QVERIFY2(message.contains(u"libmpv"_s), qPrintable(message));
    }
    QVERIFY(!libmpvMapped());
}

QTEST_MAIN(TestMpvMissing)
#include "tst_mpvmissing.moc"
