// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/shelllist.h"
#include "tests/support/roadfixture.h"
#include "window/chaptertreeview.h"
#include "window/foldersetuperror.h"
#include "window/mainform.h"
#include "window/programfolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed open marks the test failed and returns from this helper only; the calling test goes
    // on to its next line.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable entry yields a fixed marker rather than empty bytes, so it never compares
    // equal to an empty file. A dangling link reads this way too.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every file below dir with its bytes, by path relative to dir; folders end in "/".
QMap<QString, QByteArray> contents(const QString& dir)
{
    QMap<QString, QByteArray> files;
    // Hidden and System are included so dot-folders such as share/.hidden and special files show
    // up in comparisons. NoDotAndDotDot keeps . and .. out.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(dir).relativeFilePath(path);
        // Folders are keyed with a trailing slash and empty bytes, so an empty folder and an empty
        // file of the same name compare unequal.
        if (it.fileInfo().isDir())
            files.insert(relative + u'/', {});
        else
            files.insert(relative, readFile(path));
    }
    return files;
}

QStringList entries(const QString& dir)
{
    // Lists top-level names only, hidden ones included. It is used where a leftover dot-folder or
    // an extra sibling must be noticed.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                               QDir::System);
}

// Installed data as a package lays it out: the three folders copied for the learner, the player.
class InstalledData : public QTemporaryDir
{
public:
    // Names and contents are non-ASCII so the copy is checked byte for byte. share/.hidden checks
    // that hidden files are copied as well.
    InstalledData()
    {
        writeFile(filePath(u"myfav/韩语入门.jpeg"_s), "package bytes");
        writeFile(filePath(u"share/笔记/第1课.txt"_s), "안녕하세요");
        writeFile(filePath(u"share/.hidden"_s), "第1课.txt\n");
        writeFile(filePath(u"movies/lesson1.swf"_s), "FWS movie");
        writeFile(filePath(u"player/player.html"_s), "<html>");
    }
};
} // namespace

class TestProgramFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void decision_data();
    void decision();
    void firstStartSeeds();
    void laterStartsChangeNothing_data();
    void laterStartsChangeNothing();
    void failedSetupLeavesNothing_data();
    void failedSetupLeavesNothing();
    void killedFirstStartIsCleanedUp_data();
    void killedFirstStartIsCleanedUp();
    void installedWindowUsesLearnerFolder();
    void identity();

private:
    // XDG_DATA_HOME points here for the whole run, so the portable rows can check that nothing is
    // written to it.
    QTemporaryDir m_dataHome;
};

void TestProgramFolders::initTestCase()
{
    QVERIFY(m_dataHome.isValid());
    // Set before any ProgramFolders is built, so an installed learner folder resolves inside
    // m_dataHome and not in the real home.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
}

void TestProgramFolders::decision_data()
{
    QTest::addColumn<QString>("myfav"); // what the program's folder holds as "myfav"
    QTest::addColumn<bool>("portable");
    // A folder, or a link to one, named myfav beside the program gives Portable. A file of that
    // name, or nothing at all, gives Installed.
    QTest::newRow("myfav folder") << u"folder"_s << true;
    QTest::newRow("link to a myfav folder") << u"link"_s << true;
    QTest::newRow("myfav is a file") << u"file"_s << false;
    QTest::newRow("no myfav") << QString() << false;
}

void TestProgramFolders::decision()
{
    QFETCH(QString, myfav);
    QFETCH(bool, portable);
    // Builds root/usr/bin for the program and a separate root/elsewhere that the link row points
    // at.
    const QTemporaryDir root;
    const QString bin = root.filePath(u"usr/bin"_s);
    QVERIFY(QDir().mkpath(bin));
    const QString target = root.filePath(u"elsewhere"_s);
    QVERIFY(QDir().mkpath(target));
    if (myfav == u"folder")
        QVERIFY(QDir(bin).mkdir(u"myfav"_s));
    else if (myfav == u"link")
        QVERIFY(QFile::link(target, bin + u"/myfav"_s));
    else if (myfav == u"file")
        writeFile(bin + u"/myfav"_s, "not a folder");

    // Only the program's folder is inspected; the program file itself is never created here.
    const ProgramFolders folders = ProgramFolders::forProgram(bin + u"/lumetra"_s);
    if (portable) {
        QCOMPARE(folders.mode(), ProgramFolders::Mode::Portable);
        // baseDir ends in '/', while playerFilesDir and siteDir do not.
        QCOMPARE(folders.baseDir(), bin + u'/');
        QCOMPARE(folders.playerFilesDir(), bin + u"/player"_s);
        QCOMPARE(folders.siteDir(), bin + u"/site"_s);
        // prepare returns false in portable mode, and the data home stays empty.
        QVERIFY(!folders.prepare()); // a portable folder is never filled in
        QCOMPARE(entries(m_dataHome.path()), QStringList());
    } else {
        QCOMPARE(folders.mode(), ProgramFolders::Mode::Installed);
        // The learner's folder honours XDG_DATA_HOME and is named after the application.
        QCOMPARE(folders.baseDir(),
                 m_dataHome.path() + u'/' + QCoreApplication::applicationName() + u'/');
        // The installed data folder is the program folder's sibling share path. For example,
        // root/usr/bin gives root/usr/share/lumetra/.
        QCOMPARE(folders.dataDir(), root.filePath(u"usr/share/lumetra/"_s));
        QCOMPARE(folders.playerFilesDir(), root.filePath(u"usr/share/lumetra/player"_s));
        QCOMPARE(folders.siteDir(), root.filePath(u"usr/share/lumetra/site"_s));
    }
}

void TestProgramFolders::firstStartSeeds()
{
    const InstalledData data;
    const QTemporaryDir home;
    // prepare must create the missing share/ parent as well as Lumetra itself.
    const QString learner = home.filePath(u"share/Lumetra"_s); // its parent does not exist yet
    const ProgramFolders folders = ProgramFolders::installed(data.path(), learner);
    QCOMPARE(folders.baseDir(), learner + u'/');

    QVERIFY(folders.prepare());

    // Expected learner tree: the installed tree minus player/, plus an empty tmp/.
    QMap<QString, QByteArray> expected = contents(data.path());
    expected.remove(u"player/"_s); // read in place, never copied
    expected.remove(u"player/player.html"_s);
    expected.insert(u"tmp/"_s, {});
    QCOMPARE(contents(learner), expected);
    // The learner's own files are the learner's alone; nothing is left beside them.
    QCOMPARE(QFileInfo(learner).permissions() &
                 (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
             QFile::Permissions());
    // Only Lumetra may remain under share/, so no staging folder is left beside it.
    QCOMPARE(entries(home.filePath(u"share"_s)), QStringList{u"Lumetra"_s});
    QCOMPARE(folders.playerFilesDir(), data.filePath(u"player"_s));
    QCOMPARE(folders.siteDir(), data.filePath(u"site"_s));
}

void TestProgramFolders::laterStartsChangeNothing_data()
{
    // In every row, a later prepare must return false and leave the home tree exactly as the
    // learner left it.
    QTest::addColumn<QString>("change"); // what the learner did after the first start
    QTest::newRow("share deleted") << u"delete share"_s;
    QTest::newRow("package edited, movie deleted") << u"edit"_s;
    QTest::newRow("folder emptied") << u"empty"_s;
    QTest::newRow("folder replaced by a file") << u"file"_s;
    QTest::newRow("folder replaced by a dangling link") << u"dangling link"_s;
}

void TestProgramFolders::laterStartsChangeNothing()
{
    QFETCH(QString, change);
    const InstalledData data;
    const QTemporaryDir home;
    const QString learner = home.filePath(u"Lumetra"_s);
    const ProgramFolders folders = ProgramFolders::installed(data.path(), learner);
    QVERIFY(folders.prepare());

    if (change == u"delete share") {
        QVERIFY(QDir(learner + u"/share"_s).removeRecursively());
    } else if (change == u"edit") {
        writeFile(learner + u"/myfav/韩语入门.jpeg"_s, "the learner's own course");
        QVERIFY(QFile::remove(learner + u"/movies/lesson1.swf"_s));
    } else {
        // The last three rows remove the folder and put something else at its path. The dangling
        // link points at home/gone, which is never created.
        QVERIFY(QDir(learner).removeRecursively());
        if (change == u"empty")
            QVERIFY(QDir().mkdir(learner));
        else if (change == u"file")
            writeFile(learner, "a file");
        else
            QVERIFY(QFile::link(home.filePath(u"gone"_s), learner));
    }
    // Two snapshots: full contents, plus top-level names.
    const QMap<QString, QByteArray> before = contents(home.path());
    const QStringList beforeNames = entries(home.path());

    // prepare returns false whenever anything already stands at the learner path, even a file or a
    // dangling link.
    QVERIFY(!folders.prepare());
    QCOMPARE(contents(home.path()), before);
    QCOMPARE(entries(home.path()), beforeNames);
}

void TestProgramFolders::failedSetupLeavesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason"); // part of the error's text
    // Each row's reason is a substring the thrown error text must contain.
    QTest::newRow("installed data incomplete") << u"no movies"_s << u"movies"_s;
    QTest::newRow("copy fails half way") << u"fifo in share"_s << u""_s;
    QTest::newRow("parent is a file") << u"parent file"_s << u"Not a directory"_s;
}

void TestProgramFolders::failedSetupLeavesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const InstalledData data;
    const QTemporaryDir home;
    QString learner = home.filePath(u"share/Lumetra"_s);
    if (fault == u"no movies") {
        QVERIFY(QDir(data.filePath(u"movies"_s)).removeRecursively());
    } else if (fault == u"fifo in share") {
        // Special files cannot be copied; myfav/ is copied before share/ is reached.
        QCOMPARE(::mkfifo(QFile::encodeName(data.filePath(u"share/pipe"_s)).constData(), 0600), 0);
    } else {
        // A file at home/share blocks the parent folder, so the error is expected to contain "Not
        // a directory".
        writeFile(home.filePath(u"share"_s), "a file where the parent folder belongs");
    }
    // Taken after the fault is set up, so the comparison covers only what prepare itself leaves
    // behind.
    const QMap<QString, QByteArray> before = contents(home.path());
    const ProgramFolders folders = ProgramFolders::installed(data.path(), learner);

    // prepare must throw FolderSetupError; returning normally fails the test.
    try {
        folders.prepare();
        QFAIL("no error");
    } catch (const FolderSetupError& e) {
        const QString text = QString::fromUtf8(e.what());
        // The error text starts with a fixed prefix naming the learner folder in quotes.
        QVERIFY2(text.startsWith(u"Cannot set up the folder \"%1\": "_s.arg(learner)),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
    }
    // Nothing half made, so the next start tries again from the beginning. (The parent
    // folders may stay: they are the desktop's, not ours.)
    QMap<QString, QByteArray> after = contents(home.path());
    // prepare may create the parent share/ before failing. When the home was empty beforehand and
    // share/ is all that is left, that is accepted.
    if (before.isEmpty() && after == QMap<QString, QByteArray>{{u"share/"_s, {}}})
        after.clear();
    QCOMPARE(after, before);
    // The blocked-parent row cannot be repaired here. The other rows remove the FIFO and recreate
    // movies/, then a fresh prepare must succeed.
    if (fault != u"parent file") {
        QFile::remove(data.filePath(u"share/pipe"_s));
        // In the FIFO row movies/ still exists, so this call has no effect there.
        QDir(data.path()).mkdir(u"movies"_s);
        QVERIFY(folders.prepare());
        QVERIFY(QFileInfo(learner + u"/myfav/韩语入门.jpeg"_s).isFile());
    }
}

void TestProgramFolders::killedFirstStartIsCleanedUp_data()
{
    // Either way, the leftover of an ended process is removed; only the return value of prepare
    // differs.
    QTest::addColumn<bool>("seeded"); // whether another start has made the learner's folder
    QTest::newRow("next start seeds") << false;
    QTest::newRow("learner's folder made meanwhile") << true;
}

// A first start killed while it filled its hidden folder left it behind; the next start removes
// it. Only folders of our pattern whose process has ended go: one a running start is filling
// stays, and so does the learner's own look-alike.
void TestProgramFolders::killedFirstStartIsCleanedUp()
{
    QFETCH(bool, seeded);
    const InstalledData data;
    const QTemporaryDir home;
    const QString learner = home.filePath(u"Lumetra"_s);
    if (seeded)
        QVERIFY(QDir().mkdir(learner));
    // Forks a child that exits at once and reaps it, yielding a process id known to have ended.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    QCOMPARE(::waitpid(ended, nullptr, 0), ended);
    // Names follow ".Lumetra-<pid>-<six characters>". The second name carries this test's own pid,
    // standing for a start still running. ".Lumetra-notes" has no pid, so it must stay.
    const QString left = u".Lumetra-%1-a1B2c3"_s.arg(ended);
    writeFile(home.filePath(left + u"/myfav/韩语入门.jpeg"_s), "half");
    const QString running = u".Lumetra-%1-d4E5f6"_s.arg(QCoreApplication::applicationPid());
    writeFile(home.filePath(running + u"/share/a.txt"_s), "being copied");
    writeFile(home.filePath(u".Lumetra-notes/a.txt"_s), "the learner's");

    // prepare seeds, and returns true, only when the learner folder does not yet exist.
    QCOMPARE(ProgramFolders::installed(data.path(), learner).prepare(), !seeded);

    QStringList after = entries(home.path());
    after.sort();
    // Expected afterwards: the ended leftover gone, the running one and the look-alike kept, and
    // Lumetra present.
    QStringList expected{u".Lumetra-notes"_s, running, u"Lumetra"_s};
    expected.sort();
    QCOMPARE(after, expected);
    // The running start's half-copied file is untouched.
    QCOMPARE(readFile(home.filePath(running + u"/share/a.txt"_s)), QByteArray("being copied"));
}

// The installed program works in the learner's folder: the share page lists it, a course
// click writes the scratch file there, and a deleted share/ is reported, not made again.
void TestProgramFolders::installedWindowUsesLearnerFolder()
{
    const QTemporaryDir home;
    const QString learner = home.filePath(u"Lumetra"_s);
    // LUMETRA_RUN_DIR is a build-time macro; its folder serves here as the installed data.
    const QString runDir = QStringLiteral(LUMETRA_RUN_DIR);
    const ProgramFolders folders = ProgramFolders::installed(runDir, learner);
    QVERIFY(folders.prepare());
    // Saved so the test can later confirm that the window wrote its scratch file in the learner's
    // tmp/ and left the run folder's copy unchanged.
    const QByteArray runScratch = readFile(runDir + u"/tmp/98981293.amg"_s);
    {
        const ShownMessages shown;
        TForm1 form(folders, u"http://127.0.0.1:1"_s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.ShareExplorer->folder(), learner + u"/share"_s);
        QTest::mouseClick(form.Course1, Qt::LeftButton);
        // Within this scope, a course click must produce no messages and no errors.
        QCOMPARE(shown.messages, QStringList());
        QCOMPARE(shown.errors, QStringList());
        QVERIFY(form.episodeTV->topLevelItemCount() > 0);
        // The click must fill the episode tree and write a non-empty scratch file under the
        // learner's tmp/.
        QVERIFY(QFileInfo(learner + u"/tmp/98981293.amg"_s).size() > 0);
    }
    QCOMPARE(readFile(runDir + u"/tmp/98981293.amg"_s), runScratch);

    QVERIFY(QDir(learner + u"/share"_s).removeRecursively());
    // After share/ is deleted, prepare does nothing. The window then reports exactly one error
    // naming learner/share/, and share/ is not recreated.
    QVERIFY(!folders.prepare());
    const ShownMessages shown;
    TForm1 form(folders, u"http://127.0.0.1:1"_s);
    QCOMPARE(shown.errors.size(), 1);
    QVERIFY2(shown.errors[0].contains(learner + u"/share/"_s), qPrintable(shown.errors[0]));
    QVERIFY(!QFileInfo::exists(learner + u"/share"_s));
}

// Desktops find the menu entry and icon by the id; windows and message boxes show the icon.
void TestProgramFolders::identity()
{
    // LUMETRA_APP_ID is a build-time macro; desktopFileName must equal it.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(LUMETRA_APP_ID));
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    // The icon must yield pixmaps of exactly 16, 48 and 256 pixels square.
    for (const int size : {16, 48, 256})
        QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    const ShownMessages shown; // the folder has no share/
    // The form is built from a plain path that does not exist, so its folder has no share/. The
    // ShownMessages above is in scope for what that causes.
    const TForm1 form(u"/nonexistent/lumetra"_s, u"http://127.0.0.1:1"_s);
    // Equal cache keys show the form uses the application icon itself, not a copy made from the
    // same file.
    QCOMPARE(form.windowIcon().cacheKey(), icon.cacheKey());
}

LUMETRA_ROAD_TEST_MAIN(TestProgramFolders)
#include "tst_programfolders.moc"
