// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/moviesource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The same resolution rows as for MovieAddress, plus checks that MovieSource refuses every other
// scheme and says what is wrong with files it cannot read as a movie.
class TestMovieSource : public QObject
{
    Q_OBJECT
private slots:
    void resolves_data();
    void resolves();
    void kindFromContent();
    void otherSchemesAreRefused_data();
    void otherSchemesAreRefused();
    void specialFilesSayWhatTheyAre_data();
    void specialFilesSayWhatTheyAre();
};

void TestMovieSource::resolves_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("baseDir");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("flash");

    const QString base = u"/opt/lumetra/"_s;
    const auto file = [](const QString& path) { return QUrl::fromLocalFile(path); };
    QTest::newRow("relative") << u"movies/lesson1.swf"_s << base
                              << file(u"/opt/lumetra/movies/lesson1.swf"_s) << true;
    QTest::newRow("backslashes from course data")
        << u"movies\\kbs\\01.flv"_s << base << file(u"/opt/lumetra/movies/kbs/01.flv"_s) << false;
    QTest::newRow("base without trailing slash")
        << u"a.SWF"_s << u"/opt/lumetra"_s << file(u"/opt/lumetra/a.SWF"_s) << true;
    QTest::newRow("absolute path")
        << u"/media/usb/x.mp4"_s << base << file(u"/media/usb/x.mp4"_s) << false;
    QTest::newRow("http as it stands") << u"http://example.org/kr/01.swf"_s << base
                                       << QUrl(u"http://example.org/kr/01.swf"_s) << true;
    QTest::newRow("https with a query") << u"HTTPS://example.org/v.mp4?x=1"_s << base
                                        << QUrl(u"HTTPS://example.org/v.mp4?x=1"_s) << false;
    QTest::newRow("file url") << u"file:///srv/m/1.swf"_s << base << file(u"/srv/m/1.swf"_s)
                              << true;
    // The text before the colon holds a space, so it is no scheme and the whole text stays a file
    // name under the base.
    QTest::newRow("a colon later in the name")
        << u"lesson 1: greetings.mp4"_s << base << file(u"/opt/lumetra/lesson 1: greetings.mp4"_s)
        << false;
    // A drive letter is not taken for a scheme C: the backslashes become slashes and the path is
    // joined under the base.
    QTest::newRow("drive letter") << u"C:\\kr\\1.swf"_s << base
                                  << file(u"/opt/lumetra/C:/kr/1.swf"_s) << true;
    QTest::newRow("hash and question mark are part of the name")
        << u"a#b?.swf"_s << base << file(u"/opt/lumetra/a#b?.swf"_s) << true;
}

void TestMovieSource::resolves()
{
    QFETCH(QString, address);
    QFETCH(QString, baseDir);
    QFETCH(QUrl, url);
    QFETCH(bool, flash);
    const MovieSource movie(address, baseDir);
    QCOMPARE(movie.url(), url);
    QCOMPARE(movie.isFlash(), flash);
}

void TestMovieSource::kindFromContent()
{
    // A Flash movie saved without its extension is still recognised, a video is not mistaken.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<std::pair<QString, QByteArray>> files = {{u"plain"_s, "FWS\x08"},
                                                         {u"zlib"_s, "CWS\x0a"},
                                                         {u"lzma"_s, "ZWS\x0d"},
                                                         {u"webm"_s, "\x1a\x45\xdf\xa3"},
                                                         {u"short"_s, "FW"}};
    for (const auto& [name, head] : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(head);
    }
    const auto isFlash = [&](const QString& name) {
        return MovieSource(name, dir.path()).isFlash();
    };
    QVERIFY(isFlash(u"plain"_s));
    QVERIFY(isFlash(u"zlib"_s));
    QVERIFY(isFlash(u"lzma"_s));
    QVERIFY(!isFlash(u"webm"_s));
    QVERIFY(!isFlash(u"short"_s));
}

void TestMovieSource::otherSchemesAreRefused_data()
{
    QTest::addColumn<QString>("address");
    // mpv's own protocols and special forms, and others a player or browser would follow.
    for (const char* address :
         {"av://lavfi:sine=frequency=440", "lavfi://sine", "edl://a.mp4;b.mp4", "fd://0",
          "fdclose://3", "memory://FWS", "slice://0-100@file:///etc/passwd", "ytdl://x", "null://",
          "mf://*.jpg", "dvd://1", "cdda://", "smb://host/x.mp4", "ftp://host/x.mp4",
          "rtmp://host/x", "udp://239.0.0.1:1234", "javascript:alert(1)",
          "data:video/mp4;base64,AAAA", "Appending://x.mp4"})
        QTest::newRow(address) << QString::fromLatin1(address);
}

void TestMovieSource::otherSchemesAreRefused()
{
    QFETCH(QString, address);
    const MovieSource source(address, u"/opt/lumetra"_s);
    QVERIFY2(source.problem().contains(u"http(s)"_s), qPrintable(source.problem()));
    QVERIFY(source.problem().contains(address.section(u':', 0, 0).toLower() + u':'));
    QVERIFY(!source.isLocal());
    QVERIFY(!source.isRemote());
}

void TestMovieSource::specialFilesSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("problem"); // a word the reason must hold; empty: usable
    // Each row resolves against a fresh folder holding one real Flash file next to one entry of
    // each special kind.
    QTest::newRow("regular file") << u"movie.swf"_s << QString();
    QTest::newRow("missing file") << u"absent.swf"_s << u"File not found"_s;
    QTest::newRow("folder") << u"folder"_s << u"folder"_s;
    QTest::newRow("FIFO without a writer") << u"fifo.swf"_s << u"pipe"_s;
    QTest::newRow("socket") << u"socket.mp4"_s << u"socket"_s;
    QTest::newRow("endless device") << u"file:///dev/zero"_s << u"device"_s;
    QTest::newRow("device by path") << u"/dev/null"_s << u"device"_s;
    QTest::newRow("symlink to a device") << u"zero.flv"_s << u"device"_s;
    // A path that goes through a regular file as if it were a folder reports not found, like a
    // missing file.
    QTest::newRow("file below a file") << u"movie.swf/inner.swf"_s << u"File not found"_s;
    // An address of only spaces counts as no movie rather than as the base folder itself.
    QTest::newRow("empty address") << u"  "_s << u"no movie"_s;
    // These two are refused by their content, even when the name, as cut.mp4, looks like a video.
    QTest::newRow("HLS playlist") << u"list.m3u8"_s << u"playlist"_s;
    QTest::newRow("mpv edit list") << u"cut.mp4"_s << u"playlist"_s;
}

// A learner's folder may hold anything an archive can carry; none of it may block the window.
void TestMovieSource::specialFilesSayWhatTheyAre()
{
    QFETCH(QString, address);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile movie(dir.filePath(u"movie.swf"_s));
    QVERIFY(movie.open(QIODevice::WriteOnly));
    // movie.swf begins with the plain Flash signature, which the regular-file row expects to find
    // in head().
    movie.write("FWS\x08 and the rest");
    movie.close();
    for (const auto& [name, content] :
         {std::pair{u"list.m3u8"_s, QByteArray("#EXTM3U\n#EXTINF:4,\nfile:///etc/passwd\n")},
          std::pair{u"cut.mp4"_s, QByteArray("# mpv EDL v0\n/etc/passwd\n")}}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
    // The FIFO has no writer, so an open for reading that blocks would wait for good; the row
    // expects a pipe problem instead.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"fifo.swf"_s)).constData(), 0600), 0);
    // zero.flv is a symbolic link, so the device check must follow links and not trust the name.
    QVERIFY(QFile::link(u"/dev/zero"_s, dir.filePath(u"zero.flv"_s)));
    // Binding a Unix socket leaves a socket file in the folder; the listener stays open until the
    // source has been built.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(dir.filePath(u"socket.mp4"_s));
    // sun_path holds a fixed number of bytes including the terminating zero, so the strict
    // less-than keeps room for it when the temporary path is long.
    QVERIFY(socketPath.size() < qsizetype(sizeof socketAddress.sun_path));
    qstrcpy(socketAddress.sun_path, socketPath.constData());
    QCOMPARE(
        ::bind(listener, reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress),
        0);

    // A blocking open would wait for good: end the test with a clear signal instead.
    ::alarm(10);
    // The constructor does its checks and reads the head at once, which is why the alarm brackets
    // only this line.
    const MovieSource source(address, dir.path());
    ::alarm(0);
    ::close(listener);
    // A usable source has no problem, is Flash by its bytes and keeps what it read; every refused
    // source must have read nothing, so its head() is empty.
    if (problem.isEmpty()) {
        QCOMPARE(source.problem(), QString());
        QVERIFY(source.isFlash());
        QVERIFY(source.head().startsWith("FWS"));
    } else {
        QVERIFY2(source.problem().contains(problem, Qt::CaseInsensitive),
                 qPrintable(source.problem()));
        QVERIFY(source.head().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestMovieSource)
#include "tst_moviesource.moc"
