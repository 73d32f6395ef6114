// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/movieaddress.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each row turns an address and a base folder into a MovieAddress and checks the URL and whether
// its kind is Flash.
class TestMovieAddress : public QObject
{
    Q_OBJECT
private slots:
    void resolves_data();
    void resolves();
    void kindFromContent();
};

void TestMovieAddress::resolves_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("baseDir");
    QTest::addColumn<QUrl>("url");
    // true when kind() must be Flash; false accepts any other kind.
    QTest::addColumn<bool>("flash");

    const QString base = u"/opt/lumetra/"_s;
    const auto file = [](const QString& path) { return QUrl::fromLocalFile(path); };
    QTest::newRow("relative") << u"movies/lesson1.swf"_s << base
                              << file(u"/opt/lumetra/movies/lesson1.swf"_s) << true;
    // Backslashes become slashes, so movies\kbs\01.flv resolves to movies/kbs/01.flv under the
    // base, and .flv is not Flash.
    QTest::newRow("backslashes from course data")
        << u"movies\\kbs\\01.flv"_s << base << file(u"/opt/lumetra/movies/kbs/01.flv"_s) << false;
    // A base without a trailing slash still gets one separator, and the uppercase .SWF extension
    // counts as Flash.
    QTest::newRow("base without trailing slash")
        << u"a.SWF"_s << u"/opt/lumetra"_s << file(u"/opt/lumetra/a.SWF"_s) << true;
    QTest::newRow("absolute path")
        << u"/media/usb/x.mp4"_s << base << file(u"/media/usb/x.mp4"_s) << false;
    // http and https addresses are kept as given, the case of the scheme included, and their kind
    // still follows the extension in the path.
    QTest::newRow("http as it stands") << u"http://example.org/kr/01.swf"_s << base
                                       << QUrl(u"http://example.org/kr/01.swf"_s) << true;
    QTest::newRow("https with a query") << u"HTTPS://example.org/v.mp4?x=1"_s << base
                                        << QUrl(u"HTTPS://example.org/v.mp4?x=1"_s) << false;
    // A file URL becomes the local path it names, not a path under the base.
    QTest::newRow("file url") << u"file:///srv/m/1.swf"_s << base << file(u"/srv/m/1.swf"_s)
                              << true;
    // No other scheme is followed: javascript:alert(1) is joined to the base as a plain relative
    // name.
    QTest::newRow("javascript is a file name")
        << u"javascript:alert(1)"_s << base << file(u"/opt/lumetra/javascript:alert(1)"_s) << false;
    // # and ? stay in the file name instead of starting a fragment or query, so the name still
    // ends in .swf and counts as Flash.
    QTest::newRow("hash and question mark are part of the name")
        << u"a#b?.swf"_s << base << file(u"/opt/lumetra/a#b?.swf"_s) << true;
}

void TestMovieAddress::resolves()
{
    QFETCH(QString, address);
    QFETCH(QString, baseDir);
    QFETCH(QUrl, url);
    QFETCH(bool, flash);
    const MovieAddress movie(address, baseDir);
    QCOMPARE(movie.url(), url);
    QCOMPARE(movie.kind() == MovieAddress::Kind::Flash, flash);
}

void TestMovieAddress::kindFromContent()
{
    // A Flash movie saved without its extension is still recognised, a video is not mistaken.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Each file holds only a few leading bytes; the first three rows hold the signatures their
    // names stand for, short holds only the first two bytes of the plain one and must not count as
    // Flash.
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
    // Each lookup builds a MovieAddress from the bare name and the folder, so the kind can only
    // come from the file's bytes.
    const auto kind = [&](const QString& name) { return MovieAddress(name, dir.path()).kind(); };
    QCOMPARE(kind(u"plain"_s), MovieAddress::Kind::Flash);
    QCOMPARE(kind(u"zlib"_s), MovieAddress::Kind::Flash);
    QCOMPARE(kind(u"lzma"_s), MovieAddress::Kind::Flash);
    QCOMPARE(kind(u"webm"_s), MovieAddress::Kind::Video);
    QCOMPARE(kind(u"short"_s), MovieAddress::Kind::Video);
}

QTEST_GUILESS_MAIN(TestMovieAddress)
#include "tst_movieaddress.moc"
