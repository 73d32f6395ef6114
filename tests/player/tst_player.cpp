// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/flashview.h"
#include "platform/player/mpvview.h"
#include "platform/player/player.h"
#include "platform/process/processsetup.h"
#include "tests/support/screenpixels.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
const QString kMovies = QStringLiteral(LUMETRA_DEMO_MOVIES_DIR);
constexpr int kStartTimeoutMs = 30000;

// Serves one folder over HTTP on the loopback address, for the remote-movie road.
class LoopbackServer : public QTcpServer
{
public:
    explicit LoopbackServer(QString root) : m_root(std::move(root))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    // The paths asked for, in order.
    QStringList requested;
    QString url(const QString& path) const
    {
        return u"http://127.0.0.1:%1/%2"_s.arg(serverPort()).arg(path);
    }

private:
    void answer(QTcpSocket* socket)
    {
        const QList<QByteArray> request = socket->readAll().split(' ');
        requested << QString::fromUtf8(request.value(1));
        QFile file(m_root + u'/' + QString::fromUtf8(request.value(1)).mid(1));
        if (request.value(0) == "GET" && file.open(QIODevice::ReadOnly)) {
            const QByteArray body = file.readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
        } else {
            socket->write(
                "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        }
        socket->disconnectFromHost();
    }
    QString m_root;
};

// What a script gives back in the Flash player's page.
QVariant evaluate(QWebEnginePage& page, const QString& script)
{
    QVariant result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&done] { return done; }, kStartTimeoutMs))
        qWarning("the page gave no answer to: %s", qPrintable(script));
    return result;
}

QWebEnginePage& flashPage(const Player& player)
{
    return *player.findChild<FlashView*>()->view()->page();
}

QString messageShown(const Player& player)
{
    const auto* label = qobject_cast<const QLabel*>(player.currentView());
    return label ? label->text() : QString();
}
} // namespace

class TestPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rendersMovie_data();
    void rendersMovie();
    void hostileAddressIsAFileName();
    void remoteMovie_data();
    void remoteMovie();
    void hostileAddressesOpenNothing_data();
    void hostileAddressesOpenNothing();
    void unplayableShowsMessage_data();
    void unplayableShowsMessage();
    void nextMovieReplacesMessage();
    void specialFileNamesTheReason_data();
    void specialFileNamesTheReason();
    void preparedFlashShowsNothingAndPlays();
    void lessonPlaysAfterPageRenewal();
    void flashLessonStartsOneRuntimePlayer_data();
    void flashLessonStartsOneRuntimePlayer();
    void warmUpLeavesNothingBehind_data();
    void warmUpLeavesNothingBehind();
    void renewedPageLeavesItsProcess();
    void flashPageStaysWhenAMovieOpensALink();

private:
    void startAndWait(const QString& address, Player::State expected);

    std::unique_ptr<Player> m_player;
    QTemporaryDir m_base;
};

void TestPlayer::init()
{
    m_player = std::make_unique<Player>();
    m_player->setBaseDir(m_base.path());
    m_player->resize(577, 472); // the size of the course page's player area
    m_player->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    QCOMPARE(m_player->state(), Player::State::Idle);
}

void TestPlayer::cleanup()
{
    m_player.reset();
}

void TestPlayer::startAndWait(const QString& address, Player::State expected)
{
    m_player->setMovie(address);
    m_player->play();
    QTRY_COMPARE_WITH_TIMEOUT(m_player->state(), expected, kStartTimeoutMs);
}

void TestPlayer::rendersMovie_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<double>("share"); // of the area the first frames cover
    QTest::newRow("flash") << kMovies + u"/lesson1.swf"_s << 0.2;
    // A white ball on black: its few pixels are the picture.
    QTest::newRow("webm video") << kMovies + u"/video1.webm"_s << 0.005;
    QTest::newRow("mp4 video") << kMovies + u"/video2.mp4"_s << 0.2;
}

void TestPlayer::rendersMovie()
{
    QFETCH(QString, address);
    QFETCH(double, share);
    const QImage empty = screenPixels(*m_player);
    startAndWait(address, Player::State::Playing);
    saveScreenshot(*m_player, u"player-renders-"_s + QFileInfo(address).suffix(), 500);
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(screenPixels(*m_player), empty) > share, kStartTimeoutMs);
}

void TestPlayer::hostileAddressIsAFileName()
{
    // Quotes, a closing script tag and a javascript: address, read as folders and a file name.
    const QString address =
        u"it's \"a\"</script><script>document.title='ran'</script>javascript:document.title='ran'.swf"_s;
    const QString path = m_base.filePath(address);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile::remove(path);
    QVERIFY(QFile::copy(kMovies + u"/lesson1.swf"_s, path));

    const QImage empty = screenPixels(*m_player);
    startAndWait(address, Player::State::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(screenPixels(*m_player), empty) > 0.2, kStartTimeoutMs);
    const QWebEngineView* view = m_player->findChild<FlashView*>()->view();
    QVERIFY(view);
    QCOMPARE(view->page()->title(), u"Lumetra"_s);
    QCOMPARE(view->page()->url().fileName(), u"player.html"_s);
}

void TestPlayer::remoteMovie_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Player::State>("expected");
    QTest::newRow("flash over http") << u"lesson2.swf"_s << Player::State::Playing;
    QTest::newRow("missing on the server") << u"absent.swf"_s << Player::State::Failed;
    QTest::newRow("not a flash movie") << u"video1.webm?as=.swf"_s << Player::State::Failed;
}

void TestPlayer::remoteMovie()
{
    QFETCH(QString, path);
    QFETCH(Player::State, expected);
    LoopbackServer server(kMovies);
    QVERIFY(server.isListening());
    startAndWait(server.url(path), expected);
    if (expected == Player::State::Failed)
        QVERIFY(messageShown(*m_player).contains(server.url(path)));
}

void TestPlayer::hostileAddressesOpenNothing_data()
{
    QTest::addColumn<QString>("address"); // "SERVER/" is the loopback server's address
    QTest::addColumn<QString>("reason");
    QTest::newRow("mpv's lavfi source") << u"av://lavfi:sine=frequency=440"_s << u"av:"_s;
    QTest::newRow("lavfi") << u"lavfi://sine"_s << u"lavfi:"_s;
    QTest::newRow("edit list") << u"edl://SERVER/video2.mp4"_s << u"edl:"_s;
    QTest::newRow("descriptor") << u"fd://0"_s << u"fd:"_s;
    QTest::newRow("memory") << u"memory://FWS"_s << u"memory:"_s;
    QTest::newRow("file in a playlist")
        << u"list.m3u8"_s << u"playlist"_s; // a local file naming the server's movie
    QTest::newRow("remote HLS playlist") << u"SERVER/list.m3u8"_s << u"Cannot play"_s;
    QTest::newRow("remote plain playlist") << u"SERVER/list.m3u"_s << u"Cannot play"_s;
}

// Course data is untrusted: an address in any form other than a file or an http(s) address is
// refused with the reason, and a playlist never has what it names opened.
void TestPlayer::hostileAddressesOpenNothing()
{
    QFETCH(QString, address);
    QFETCH(QString, reason);
    QTemporaryDir served;
    LoopbackServer server(served.path());
    QVERIFY(server.isListening());
    const QString movie = server.url(u"video2.mp4"_s);
    QVERIFY(QFile::copy(kMovies + u"/video2.mp4"_s, served.filePath(u"video2.mp4"_s)));
    for (const auto& [folder, name, text] :
         {std::tuple{served.path(), u"list.m3u8"_s,
                     u"#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\n%1\n#EXT-X-ENDLIST\n"_s},
          std::tuple{served.path(), u"list.m3u"_s, u"%1\n"_s},
          std::tuple{m_base.path(), u"list.m3u8"_s, u"#EXTM3U\n#EXTINF:4,\n%1\n"_s}}) {
        QFile file(folder + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.arg(movie).toUtf8());
    }
    address.replace(u"SERVER/"_s, server.url(QString()));

    startAndWait(address, Player::State::Failed);
    const QString message = messageShown(*m_player);
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(message.contains(address));
    QTest::qWait(500); // room for a late request, were one made
    QVERIFY2(!server.requested.contains(u"/video2.mp4"_s), qPrintable(server.requested.join(u' ')));
    if (const MpvView* view = m_player->findChild<MpvView*>();
        view && !address.startsWith(u"http"_s))
        QCOMPARE(view->loadedAddress(), QString());
}

void TestPlayer::unplayableShowsMessage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("content"); // written to the address first unless empty
    QTest::newRow("missing flash movie") << u"nope.swf"_s << QByteArray();
    QTest::newRow("missing video") << u"movies\\nope.flv"_s << QByteArray();
    QTest::newRow("text named .swf") << u"notes.swf"_s << QByteArray("just text");
    QTest::newRow("text named .webm") << u"notes.webm"_s << QByteArray("just text, no video");
    QTest::newRow("empty address") << QString() << QByteArray();
    QTest::newRow("a folder") << u"."_s << QByteArray();
}

void TestPlayer::unplayableShowsMessage()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, content);
    if (!content.isEmpty()) {
        QFile file(m_base.filePath(address));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    startAndWait(address, Player::State::Failed);
    QVERIFY(!m_player->errorText().isEmpty());
    const QString message = messageShown(*m_player);
    QVERIFY2(message.startsWith(u"Cannot play the movie"_s), qPrintable(message));
    QVERIFY(message.contains(address));
}

void TestPlayer::nextMovieReplacesMessage()
{
    startAndWait(u"nope.swf"_s, Player::State::Failed);
    const QImage message = screenPixels(*m_player);
    startAndWait(kMovies + u"/lesson3.swf"_s, Player::State::Playing);
    QVERIFY(m_player->errorText().isEmpty());
    QVERIFY(messageShown(*m_player).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(screenPixels(*m_player), message) > 0.2, kStartTimeoutMs);
}

void TestPlayer::specialFileNamesTheReason_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("reason");
    QTest::newRow("endless device") << u"file:///dev/zero"_s << u"device"_s;
    QTest::newRow("FIFO named like Flash") << u"fifo.swf"_s << u"pipe"_s;
    QTest::newRow("FIFO named like video") << u"fifo.mp4"_s << u"pipe"_s;
    QTest::newRow("folder") << u"movies"_s << u"folder"_s;
}

// The file is there but is no movie: the message says what it is, and the window goes on.
void TestPlayer::specialFileNamesTheReason()
{
    QFETCH(QString, address);
    QFETCH(QString, reason);
    QVERIFY(QDir(m_base.path()).mkpath(u"movies"_s));
    for (const QString& fifo : {u"fifo.swf"_s, u"fifo.mp4"_s}) {
        const QByteArray path = QFile::encodeName(m_base.filePath(fifo));
        QVERIFY(QFileInfo::exists(m_base.filePath(fifo)) || ::mkfifo(path.constData(), 0600) == 0);
    }
    m_player->setMovie(address);
    m_player->play(); // returns at once: nothing waits for a writer of the FIFO
    QCOMPARE(m_player->state(), Player::State::Failed);
    QVERIFY2(m_player->errorText().contains(reason), qPrintable(m_player->errorText()));
    const QString message = messageShown(*m_player);
    QVERIFY(message.startsWith(u"Cannot play the movie"_s));
    QVERIFY(message.contains(address));
    QVERIFY(!message.contains(u"File not found"_s));
}

// Readying the Flash runtime loads it in the background; the player area stays as it was and the
// next Flash movie plays as usual.
void TestPlayer::preparedFlashShowsNothingAndPlays()
{
    QWidget* idle = m_player->currentView();
    m_player->prepare(kMovies + u"/lesson1.swf"_s);
    QTRY_VERIFY(m_player->findChild<FlashView*>());
    auto* flash = m_player->findChild<FlashView*>();
    QTRY_VERIFY_WITH_TIMEOUT(flash->isPrepared(), kStartTimeoutMs);
    QCOMPARE(m_player->state(), Player::State::Idle);
    QCOMPARE(m_player->currentView(), idle);

    const QImage empty = screenPixels(*m_player);
    startAndWait(kMovies + u"/lesson2.swf"_s, Player::State::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(screenPixels(*m_player), empty) > 0.2, kStartTimeoutMs);
}

// Past its share of movies the page hands over to a new one, readied in the background while the
// last movie plays; the lesson after that plays in the new page, seen and heard.
void TestPlayer::lessonPlaysAfterPageRenewal()
{
    const QImage empty = screenPixels(*m_player);
    startAndWait(kMovies + u"/lesson1.swf"_s, Player::State::Playing);
    auto* flash = m_player->findChild<FlashView*>();
    QVERIFY(flash);
    flash->setMoviesPerPage(2);
    QWebEnginePage* first = flash->view()->page();
    startAndWait(kMovies + u"/lesson2.swf"_s, Player::State::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(flash->isNextPageReady(), kStartTimeoutMs);
    QCOMPARE(flash->pageRenewals(), 0);
    QCOMPARE(flash->view()->page(), first); // the lesson goes on meanwhile

    startAndWait(kMovies + u"/lesson3.swf"_s, Player::State::Playing);
    QCOMPARE(flash->pageRenewals(), 1);
    QVERIFY(flash->view()->page() != first);
    QVERIFY(!flash->view()->page()->isAudioMuted());
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(screenPixels(*m_player), empty) > 0.2, kStartTimeoutMs);
    QCOMPARE(m_player->currentView(), flash);
    saveScreenshot(*m_player, u"player-flash-renewed-page"_s, 300);
    startAndWait(kMovies + u"/lesson1.swf"_s, Player::State::Playing);
    QCOMPARE(flash->pageRenewals(), 1);
}

void TestPlayer::flashLessonStartsOneRuntimePlayer_data()
{
    QTest::addColumn<QStringList>("lessons");
    QTest::newRow("one lesson after another") << QStringList{u"lesson2"_s};
    QTest::newRow("three double-clicks at once")
        << QStringList{u"lesson2"_s, u"lesson3"_s, u"lesson1"_s};
}

// Each lesson the learner asks for starts the runtime once, and only the last one asked for.
void TestPlayer::flashLessonStartsOneRuntimePlayer()
{
    QFETCH(QStringList, lessons);
    startAndWait(kMovies + u"/lesson1.swf"_s, Player::State::Playing);
    QWebEnginePage& page = flashPage(*m_player);
    QVERIFY(evaluate(page, u"(() => { const source = window.RufflePlayer.newest();"
                           " const create = source.createPlayer.bind(source); window.made = 0;"
                           " source.createPlayer = () => { ++window.made; return create(); };"
                           " return true; })()"_s)
                .toBool());
    for (const QString& lesson : lessons) {
        m_player->setMovie(kMovies + u'/' + lesson + u".swf"_s);
        m_player->play();
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_player->state(), Player::State::Playing, kStartTimeoutMs);
    QTest::qWait(500); // room for a second instance, were one started
    QCOMPARE(evaluate(page, u"window.made"_s).toInt(), 1);
    QCOMPARE(evaluate(page, u"document.getElementById('stage').childElementCount"_s).toInt(), 1);
}

void TestPlayer::warmUpLeavesNothingBehind_data()
{
    QTest::addColumn<bool>("waits");
    QTest::newRow("lesson after the warm-up") << true;
    QTest::newRow("lesson during the warm-up") << false;
}

// The runtime tries the course's lesson out unseen and unheard; afterwards, or once a lesson cuts
// it short, the page is heard again and holds only the lesson asked for.
void TestPlayer::warmUpLeavesNothingBehind()
{
    QFETCH(bool, waits);
    const QImage before = screenPixels(*m_player);
    m_player->prepare(kMovies + u"/lesson1.swf"_s);
    QTRY_VERIFY(m_player->findChild<FlashView*>());
    auto* flash = m_player->findChild<FlashView*>();
    QWebEnginePage& page = flashPage(*m_player);
    if (waits) {
        QTRY_VERIFY_WITH_TIMEOUT(flash->isPrepared(), kStartTimeoutMs);
        QCOMPARE(page.isAudioMuted(), false);
        QTRY_COMPARE(
            evaluate(page, u"document.getElementById('stage').childElementCount"_s).toInt(), 0);
        QVERIFY(changedShare(screenPixels(*m_player), before) < 0.01);
        // Another Flash course opened: nothing more is tried out, and nothing is muted.
        m_player->prepare(kMovies + u"/lesson3.swf"_s);
        QTest::qWait(500);
        QCOMPARE(page.isAudioMuted(), false);
        QCOMPARE(evaluate(page, u"document.getElementById('stage').childElementCount"_s).toInt(),
                 0);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(page.isAudioMuted(), kStartTimeoutMs);
    }
    startAndWait(kMovies + u"/lesson2.swf"_s, Player::State::Playing);
    QTRY_COMPARE(page.isAudioMuted(), false);
    QCOMPARE(evaluate(page, u"document.getElementById('stage').childElementCount"_s).toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(screenPixels(*m_player), before) > 0.2, kStartTimeoutMs);
}

// The next page runs in a process of its own while the last lesson plays, and the old page's
// process ends once the next lesson moved on: the memory the runtime held goes with it.
void TestPlayer::renewedPageLeavesItsProcess()
{
    startAndWait(kMovies + u"/lesson1.swf"_s, Player::State::Playing);
    auto* flash = m_player->findChild<FlashView*>();
    flash->setMoviesPerPage(1);
    const qint64 old = flash->view()->page()->renderProcessPid();
    QVERIFY(old > 0);
    QTRY_VERIFY_WITH_TIMEOUT(flash->isNextPageReady(), kStartTimeoutMs);
    startAndWait(kMovies + u"/lesson2.swf"_s, Player::State::Playing);
    QCOMPARE(flash->pageRenewals(), 1);
    const qint64 renewed = flash->view()->page()->renderProcessPid();
    QVERIFY(renewed > 0);
    QVERIFY(renewed != old);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(u"/proc/%1"_s.arg(old)), kStartTimeoutMs);

    // Page processes give large freed blocks back to the system, rather than keep them.
    QFile environment(u"/proc/%1/environ"_s.arg(renewed));
    QVERIFY(environment.open(QIODevice::ReadOnly));
    QVERIFY(environment.readAll().split('\0').contains(
        "GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072"));
}

// A movie may open a link in its own page; the page refuses to go, and stays as it was with the
// movie playing in it and the player's controls reaching it.
void TestPlayer::flashPageStaysWhenAMovieOpensALink()
{
    startAndWait(kMovies + u"/lesson1.swf"_s, Player::State::Playing);
    auto* flash = m_player->findChild<FlashView*>();
    QWebEnginePage& page = flashPage(*m_player);
    QSignalSpy loads(&page, &QWebEnginePage::loadFinished);
    QSignalSpy starts(flash, &MovieEngine::playing);
    QVERIFY(evaluate(page, u"location.href = 'https://example.invalid/'; true"_s).toBool());
    QVERIFY(loads.wait(kStartTimeoutMs));
    QCOMPARE(loads.first().first().toBool(), false);
    QTest::qWait(500); // room for a reload, were one made
    QCOMPARE(page.url().fileName(), u"player.html"_s);
    QCOMPARE(flash->pageLoadRetries(), 0);
    QCOMPARE(starts.size(), 0);
    QCOMPARE(m_player->state(), Player::State::Playing);
    const QString runs = u"document.querySelector('#stage > *').ruffle().isPlaying"_s;
    QCOMPARE(evaluate(page, runs).toBool(), true);
    flash->pause();
    QTRY_COMPARE(evaluate(page, runs).toBool(), false);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "C.UTF-8");
    ProcessSetup::prepare();
    QApplication app(argc, argv);
    Player::setFilesDir(QStringLiteral(LUMETRA_PLAYER_FILES_DIR));
    TestPlayer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player.moc"
