// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser/servedfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestServedFolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filePath_data();
    void filePath();
    void missingRootServesNothing();

private:
    // Holds root/ with the served files and, beside it, secret.txt and outside/, so refused paths
    // have real targets to reach; the folder is removed when the test object goes.
    QTemporaryDir m_dir;
    QString m_root;
};

namespace {
// Writes one byte, so each file exists and is not empty.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}
} // namespace

void TestServedFolder::initTestCase()
{
    // root/ holds what is served; secret.txt and outside/ lie beside it.
    QVERIFY(m_dir.isValid());
    const QDir top(m_dir.path());
    QVERIFY(top.mkpath(u"root/sub"_s));
    QVERIFY(top.mkpath(u"outside"_s));
    m_root = top.filePath(u"root"_s);
    touch(m_root + u"/movie.swf"_s);
    touch(m_root + u"/sub/clip 2.swf"_s);
    // Quotes, a blank and angle brackets in one name, so the decoding row must turn every percent
    // escape back into the exact characters on disk.
    touch(m_root + u"/it's \"quoted\" <b>.swf"_s);
    touch(top.filePath(u"secret.txt"_s));
    touch(top.filePath(u"outside/other.swf"_s));
    // Two links point out of root, to a file and to a folder, and one points inside; only the
    // inside one may be served.
    QVERIFY(QFile::link(top.filePath(u"secret.txt"_s), m_root + u"/link-out.txt"_s));
    QVERIFY(QFile::link(top.filePath(u"outside"_s), m_root + u"/dir-out"_s));
    QVERIFY(QFile::link(m_root + u"/movie.swf"_s, m_root + u"/link-in.swf"_s));
}

void TestServedFolder::filePath_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("expected"); // relative to the root; empty = refused

    QTest::newRow("plain file") << QByteArray("movie.swf") << u"movie.swf"_s;
    QTest::newRow("file in a subfolder, encoded blank")
        << QByteArray("sub/clip%202.swf") << u"sub/clip 2.swf"_s;
    QTest::newRow("quotes and markup decoded")
        << QByteArray("it's%20%22quoted%22%20%3Cb%3E.swf") << u"it's \"quoted\" <b>.swf"_s;
    // The expected path is the link's target, because the row's result is compared with a
    // canonical path that resolves links.
    QTest::newRow("symlink inside") << QByteArray("link-in.swf") << u"movie.swf"_s;
    QTest::newRow("parent segment") << QByteArray("../secret.txt") << QString();
    QTest::newRow("parent inside a path") << QByteArray("sub/../../secret.txt") << QString();
    QTest::newRow("encoded parent") << QByteArray("%2e%2e/secret.txt") << QString();
    QTest::newRow("encoded slash") << QByteArray("..%2Fsecret.txt") << QString();
    // Refused although decoding the slash would name the real file sub/clip 2.swf: an encoded
    // separator must not act as one.
    QTest::newRow("encoded slash, lower case") << QByteArray("sub%2fclip%202.swf") << QString();
    QTest::newRow("encoded backslash") << QByteArray("..%5Csecret.txt") << QString();
    QTest::newRow("raw backslash") << QByteArray("sub\\clip 2.swf") << QString();
    QTest::newRow("absolute") << QByteArray("/etc/passwd") << QString();
    QTest::newRow("empty segment") << QByteArray("sub//clip%202.swf") << QString();
    QTest::newRow("dot segment") << QByteArray("./movie.swf") << QString();
    QTest::newRow("encoded nul") << QByteArray("movie.swf%00.txt") << QString();
    QTest::newRow("symlink to a file outside") << QByteArray("link-out.txt") << QString();
    QTest::newRow("through a symlinked folder") << QByteArray("dir-out/other.swf") << QString();
    // A folder and a missing name are refused alike; only existing files count.
    QTest::newRow("folder itself") << QByteArray("sub") << QString();
    QTest::newRow("missing file") << QByteArray("nothing.swf") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestServedFolder::filePath()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, expected);
    // A new ServedFolder is built from m_root for each row.
    const auto found = ServedFolder(m_root).filePath(path);
    if (expected.isEmpty()) {
        // On failure the message shows the path that was wrongly returned.
        QVERIFY2(!found, qPrintable(found.value_or(QString())));
    } else {
        QVERIFY(found);
        // Canonical on both sides, so a temporary folder reached through a symlink still compares
        // equal.
        QCOMPARE(*found, QFileInfo(m_root + u'/' + expected).canonicalFilePath());
    }
}

void TestServedFolder::missingRootServesNothing()
{
    // The folder is never created, so the object is null and refuses even a name that exists under
    // m_root.
    const ServedFolder folder(m_dir.filePath(u"no-such-folder"_s));
    QVERIFY(folder.isNull());
    QVERIFY(!folder.filePath("movie.swf"));
}

QTEST_GUILESS_MAIN(TestServedFolder)
#include "tst_servedfolder.moc"
