// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakeprompts.h"
#include "platform/shelllist/fileoperations.h"
#include "testdir.h"

#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Choice = ShellPrompts::ConflictChoice;
using Mode = FileOperations::Mode;

// Drives FileOperations directly with FakePrompts and no widgets, each test in its own TestDir.
class TestFileOperations : public QObject
{
    Q_OBJECT
private slots:
    // Each row copies or moves src/a.txt ("new") into dst, which already holds a.txt ("old").
    // names is dst's listing afterwards, and sourceLeft says whether src/a.txt still exists.
    void nameConflict_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<Choice>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("content"); // of a.txt afterwards
        QTest::addColumn<bool>("sourceLeft");

        QTest::newRow("copy, replace") << Mode::Copy << Choice::Replace << QStringList{u"a.txt"_s}
                                       << QByteArray("new") << true;
        QTest::newRow("copy, skip")
            << Mode::Copy << Choice::Skip << QStringList{u"a.txt"_s} << QByteArray("old") << true;
        // Keep both gives the incoming file the free name "a (2).txt", so a.txt keeps "old".
        QTest::newRow("copy, keep both")
            << Mode::Copy << Choice::KeepBoth << QStringList{u"a (2).txt"_s, u"a.txt"_s}
            << QByteArray("old") << true;
        QTest::newRow("copy, cancel")
            << Mode::Copy << Choice::Cancel << QStringList{u"a.txt"_s} << QByteArray("old") << true;
        // A move that replaces removes the source, while a skipped move leaves it in place.
        QTest::newRow("move, replace") << Mode::Move << Choice::Replace << QStringList{u"a.txt"_s}
                                       << QByteArray("new") << false;
        QTest::newRow("move, skip")
            << Mode::Move << Choice::Skip << QStringList{u"a.txt"_s} << QByteArray("old") << true;
        QTest::newRow("move, keep both")
            << Mode::Move << Choice::KeepBoth << QStringList{u"a (2).txt"_s, u"a.txt"_s}
            << QByteArray("old") << false;
    }
    void nameConflict()
    {
        QFETCH(Mode, mode);
        QFETCH(Choice, answer);
        QFETCH(QStringList, names);
        QFETCH(QByteArray, content);
        QFETCH(bool, sourceLeft);
        const TestDir dir;
        const QString source = dir.createFile(u"src/a.txt"_s, "new");
        dir.createFile(u"dst/a.txt"_s, "old");
        FakePrompts prompts;
        prompts.answer = answer;

        FileOperations(prompts).transfer({source}, dir.at(u"dst"_s), mode);

        // Exactly one question is asked, naming the existing a.txt.
        QCOMPARE(prompts.conflicts, QStringList{u"a.txt"_s});
        QCOMPARE(dir.names(u"dst"_s), names);
        QCOMPARE(dir.read(u"dst/a.txt"_s), content);
        QCOMPARE(QFile::exists(source), sourceLeft);
        // When both were kept, the incoming content must sit under the new name.
        if (names.size() == 2)
            QCOMPARE(dir.read(u"dst/a (2).txt"_s), QByteArray("new"));
        // No choice, Cancel included, counts as a failure.
        QVERIFY(prompts.failures.isEmpty());
    }

    // Replacing a folder swaps it for the incoming one rather than merging: old.txt must be gone.
    void replacingFolderTakesIncomingWhole()
    {
        const TestDir dir;
        dir.createFile(u"src/docs/new.txt"_s);
        dir.createFile(u"dst/docs/old.txt"_s);
        FakePrompts prompts;
        prompts.answer = Choice::Replace;

        FileOperations(prompts).transfer({dir.at(u"src/docs"_s)}, dir.at(u"dst"_s), Mode::Copy);

        QCOMPARE(dir.names(u"dst"_s), QStringList{u"docs"_s});
        QCOMPARE(dir.names(u"dst/docs"_s), QStringList{u"new.txt"_s});
    }

    void replacingTheFolderThatHoldsTheSourceIsRefused()
    {
        const TestDir dir;
        const QString inner = dir.createFile(u"docs/docs"_s, "inner");
        FakePrompts prompts;
        prompts.answer = Choice::Replace;

        // The root already holds a folder "docs", and that folder contains the incoming file
        // "docs". Replacing it would delete the very file being moved, so the move must be refused
        // with one failure that names the source.
        FileOperations(prompts).transfer({inner}, dir.path(), Mode::Move);

        QCOMPARE(dir.read(u"docs/docs"_s), QByteArray("inner"));
        QCOMPARE(prompts.failures.size(), 1);
        QVERIFY(prompts.failures.first().contains(inner));
    }

    void folderIntoItselfIsRefused_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("into");
        QTest::newRow("copy into itself") << Mode::Copy << u"box"_s;
        QTest::newRow("copy into its subfolder") << Mode::Copy << u"box/inner"_s;
        QTest::newRow("move into itself") << Mode::Move << u"box"_s;
        QTest::newRow("move into its subfolder") << Mode::Move << u"box/inner"_s;
    }
    void folderIntoItselfIsRefused()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, into);
        const TestDir dir;
        // createDir returns ".../box/inner", and chopped(6) drops "/inner" to leave ".../box".
        const QString box = dir.createDir(u"box/inner"_s).chopped(6);
        FakePrompts prompts;

        // transfer returns the paths that arrived, which must be none here.
        const QStringList arrived = FileOperations(prompts).transfer({box}, dir.at(into), mode);

        QVERIFY(arrived.isEmpty());
        // The box must be unchanged, with no partial copy of itself inside inner.
        QCOMPARE(dir.names(u"box"_s), QStringList{u"inner"_s});
        QCOMPARE(dir.names(u"box/inner"_s), QStringList{});
        QCOMPARE(prompts.failures.size(), 1);
        QVERIFY2(prompts.failures.first().contains(box) &&
                     prompts.failures.first().contains(u"into itself"_s),
                 qPrintable(prompts.failures.first()));
    }

    void cancelledCopyLeavesNoPartialFile()
    {
        const TestDir dir;
        // 3 << 20 is 3145728 bytes. The test needs the copy to call updateProgress at least twice.
        const QString big = dir.createFile(u"src/big.bin"_s, QByteArray(3 << 20, 'b'));
        dir.createDir(u"dst"_s);
        FakePrompts prompts;
        // The second progress update returns false, which cancels mid-copy.
        prompts.cancelAtUpdate = 1;

        const QStringList arrived =
            FileOperations(prompts).transfer({big}, dir.at(u"dst"_s), Mode::Copy);

        QVERIFY(arrived.isEmpty());
        // The partial big.bin is removed from dst, and the source keeps its full size.
        QCOMPARE(dir.names(u"dst"_s), QStringList{});
        QCOMPARE(QFileInfo(big).size(), qint64(3 << 20));
        // A cancel is not reported as a failure.
        QVERIFY(prompts.failures.isEmpty());
    }

    void failedCopyReportsFileAndReasonAndLeavesNothing()
    {
        const TestDir dir;
        dir.createFile(u"src/box/a.txt"_s);
        const QString fifo = dir.at(u"src/box/pipe"_s);
        // mkfifo returns 0 on success. A FIFO inside the box is what makes the folder copy fail.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        dir.createDir(u"dst"_s);
        FakePrompts prompts;

        FileOperations(prompts).transfer({dir.at(u"src/box"_s)}, dir.at(u"dst"_s), Mode::Copy);

        // Even a.txt, which could be copied, must not be left behind: the whole dst/box goes.
        QCOMPARE(dir.names(u"dst"_s), QStringList{});
        QCOMPARE(prompts.failures.size(), 1);
        // The exact wording is checked, with the FIFO's full path in curly quotes.
        QCOMPARE(prompts.failures.first(),
                 u"Could not copy “%1”: it is a special file that cannot be copied."_s.arg(fifo));
    }

    void moveAcrossFileSystemsKeepsSourceUntilCopied()
    {
        // QTemporaryDir fills in the XXXXXX to make a unique folder.
        QTemporaryDir other(u"/dev/shm/lumetra-XXXXXX"_s);
        const TestDir dir;
        struct stat a
        {
        }, b{};
        // Equal st_dev means both paths lie on one file system, where the test would not cross
        // devices, so it is skipped.
        if (!other.isValid() || ::stat("/dev/shm", &a) != 0 ||
            ::stat(QFile::encodeName(dir.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
            QSKIP("needs a second file system at /dev/shm");
        // Files here are made by hand, because TestDir's helpers only work under its own path.
        const QString box = other.path() + u"/box"_s;
        QDir().mkpath(box);
        QFile file(box + u"/a.txt"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("moved");
        file.close();
        FakePrompts prompts;

        // A special file inside makes the copy fail: the source must survive whole.
        QCOMPARE(::mkfifo(QFile::encodeName(box + u"/pipe"_s).constData(), 0600), 0);
        FileOperations(prompts).transfer({box}, dir.path(), Mode::Move);
        // After the failed copy, nothing is left in the target.
        QCOMPARE(dir.names(), QStringList{});
        QVERIFY(QFile::exists(box + u"/a.txt"_s));

        // Without it the move completes and the source is gone.
        QVERIFY(QFile::remove(box + u"/pipe"_s));
        // Failures from the first attempt are cleared, so the last check sees only the second.
        prompts.failures.clear();
        FileOperations(prompts).transfer({box}, dir.path(), Mode::Move);
        QCOMPARE(dir.read(u"box/a.txt"_s), QByteArray("moved"));
        // After a complete copy, the source folder is removed.
        QVERIFY(!QFileInfo::exists(box));
        QVERIFY(prompts.failures.isEmpty());
    }

    void copyKeepsHiddenFilesLinksAndTimes()
    {
        const TestDir dir;
        dir.createFile(u"src/box/.hidden-note"_s, "h");
        const QString data = dir.createFile(u"src/box/sub/data.txt"_s, "d");
        // The link's target is relative. Resolving it after the copy to dst/box/sub/data.txt shows
        // it was copied as a link and not as the file it points to.
        QVERIFY(QFile::link(u"sub/data.txt"_s, dir.at(u"src/box/link"_s)));
        const QDateTime stamp = QDateTime::currentDateTime().addDays(-3);
        QFile stamped(data);
        // setFileTime needs an open file. The time is set three days back so it differs from the
        // moment of the copy.
        QVERIFY(stamped.open(QIODevice::ReadWrite) &&
                stamped.setFileTime(stamp, QFileDevice::FileModificationTime));
        stamped.close();
        dir.createDir(u"dst"_s);
        FakePrompts prompts;

        FileOperations(prompts).transfer({dir.at(u"src/box"_s)}, dir.at(u"dst"_s), Mode::Copy);

        QCOMPARE(dir.names(u"dst/box"_s), (QStringList{u".hidden-note"_s, u"link"_s, u"sub"_s}));
        QCOMPARE(QFileInfo(dir.at(u"dst/box/link"_s)).symLinkTarget(),
                 dir.at(u"dst/box/sub/data.txt"_s));
        QCOMPARE(dir.read(u"dst/box/sub/data.txt"_s), QByteArray("d"));
        // Times are compared in whole seconds, so sub-second precision does not matter.
        QCOMPARE(QFileInfo(dir.at(u"dst/box/sub/data.txt"_s)).lastModified().toSecsSinceEpoch(),
                 stamp.toSecsSinceEpoch());
    }

    // Copying into the item's own folder makes a duplicate under a free name without asking.
    // Moving there changes nothing and returns the source path.
    void sameFolderCopyDuplicatesAndMoveDoesNothing()
    {
        const TestDir dir;
        const QString a = dir.createFile(u"a.txt"_s, "a");
        FakePrompts prompts;
        FileOperations ops(prompts);

        QCOMPARE(ops.transfer({a}, dir.path(), Mode::Copy), QStringList{dir.at(u"a (2).txt"_s)});
        QCOMPARE(ops.transfer({a}, dir.path(), Mode::Move), QStringList{a});

        QCOMPARE(dir.names(), (QStringList{u"a (2).txt"_s, u"a.txt"_s}));
        QVERIFY(prompts.conflicts.isEmpty());
    }

    // Existing entries that end in '/' are made as folders, others as files.
    void freeName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("extension") << QStringList{u"a.txt"_s} << u"a.txt"_s << u"a (2).txt"_s;
        // The counter goes before the whole ".tar.gz", giving "x (2).tar.gz", not "x.tar (2).gz".
        QTest::newRow("double extension")
            << QStringList{u"x.tar.gz"_s} << u"x.tar.gz"_s << u"x (2).tar.gz"_s;
        QTest::newRow("unknown extension")
            << QStringList{u"n.zzq"_s} << u"n.zzq"_s << u"n (2).zzq"_s;
        QTest::newRow("none") << QStringList{u"README"_s} << u"README"_s << u"README (2)"_s;
        // With "a (2).txt" taken, counting goes on to 3.
        QTest::newRow("taken") << QStringList{u"a.txt"_s, u"a (2).txt"_s} << u"a.txt"_s
                               << u"a (3).txt"_s;
        // For a folder the dot is not an extension, so the counter goes at the end.
        QTest::newRow("folder with dot") << QStringList{u"v1.0/"_s} << u"v1.0"_s << u"v1.0 (2)"_s;
    }
    void freeName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const TestDir dir;
        for (const QString& e : existing)
            e.endsWith(u'/') ? dir.createDir(e) : dir.createFile(e);
        QCOMPARE(FileOperations::freeName(dir.path(), name), expected);
    }

    // failure is a fragment expected inside the single failure message. When it is empty, rename
    // must succeed.
    void rename_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("failure");
        const QStringList untouched{u"a.txt"_s, u"b.txt"_s};
        QTest::newRow("new name") << u"c.txt"_s << QStringList{u"b.txt"_s, u"c.txt"_s} << QString();
        // Surrounding spaces are trimmed, so "  c.txt " becomes c.txt.
        QTest::newRow("spaces trimmed")
            << u"  c.txt "_s << QStringList{u"b.txt"_s, u"c.txt"_s} << QString();
        // Renaming to the current name succeeds with no change and no message.
        QTest::newRow("same name") << u"a.txt"_s << untouched << QString();
        // An existing name is refused rather than overwritten.
        QTest::newRow("existing name")
            << u"b.txt"_s << untouched << u"an item named “b.txt” already exists"_s;
        QTest::newRow("empty") << u"  "_s << untouched << u"a name cannot be empty"_s;
        QTest::newRow("slash") << u"x/y"_s << untouched << u"cannot contain “/”"_s;
        QTest::newRow("dot dot") << u".."_s << untouched << u"“..” cannot be used"_s;
    }
    void rename()
    {
        QFETCH(QString, newName);
        QFETCH(QStringList, names);
        QFETCH(QString, failure);
        const TestDir dir;
        const QString a = dir.createFile(u"a.txt"_s, "a");
        dir.createFile(u"b.txt"_s, "b");
        FakePrompts prompts;

        // rename returns true exactly when no failure is expected.
        QCOMPARE(FileOperations(prompts).rename(a, newName), failure.isEmpty());

        QCOMPARE(dir.names(), names);
        // b.txt is listed in every row, so this and the next check show it was never overwritten.
        QCOMPARE(dir.read(u"b.txt"_s).isEmpty(), !names.contains(u"b.txt"_s));
        if (names.contains(u"b.txt"_s))
            QCOMPARE(dir.read(u"b.txt"_s), QByteArray("b"));
        if (failure.isEmpty()) {
            QVERIFY(prompts.failures.isEmpty());
        } else {
            QCOMPARE(prompts.failures.size(), 1);
            // The message must name the file being renamed as well as the reason.
            QVERIFY2(prompts.failures.first().contains(a) &&
                         prompts.failures.first().contains(failure),
                     qPrintable(prompts.failures.first()));
        }
    }

    void trash_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    void trash()
    {
        QFETCH(bool, confirm);
        const TestDir dir;
        // HOME and XDG_DATA_HOME are pointed into the test folder, with the data folder not yet
        // existing, so the trash folder must be created by the operation.
        const QString home = dir.createDir(u"home"_s);
        const QString data = home + u"/.local/share"_s; // does not exist yet
        const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        // The guard restores both variables on any exit, including a failed check. qgetenv gives a
        // null array for an unset variable, which is then unset again.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            oldData.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldData);
        });
        const QString note = dir.createFile(u"share/note.txt"_s, "keep me");
        FakePrompts prompts;
        prompts.confirm = confirm;

        // The result is true only when the user confirms.
        QCOMPARE(FileOperations(prompts).moveToTrash({note}), confirm);

        // The confirmation is asked once, with exactly the paths given.
        QCOMPARE(prompts.confirmations, QStringList{note});
        QCOMPARE(QFile::exists(note), !confirm);
        QCOMPARE(dir.names(u"share"_s), confirm ? QStringList{} : QStringList{u"note.txt"_s});
        if (confirm) {
            // This follows the freedesktop Trash layout: the item goes under files/, and info/
            // holds a .trashinfo file whose Path key gives its original location.
            QFile trashed(data + u"/Trash/files/note.txt"_s);
            QVERIFY(trashed.open(QIODevice::ReadOnly));
            QCOMPARE(trashed.readAll(), QByteArray("keep me"));
            QFile info(data + u"/Trash/info/note.txt.trashinfo"_s);
            QVERIFY(info.open(QIODevice::ReadOnly));
            // The original path is percent-encoded with '/' left as is.
            QVERIFY(info.readAll().contains("Path=" + QUrl::toPercentEncoding(note, "/")));
        }
        QVERIFY(prompts.failures.isEmpty());
    }
};

// No widgets are used, so a core application is enough.
QTEST_GUILESS_MAIN(TestFileOperations)
#include "tst_fileoperations.moc"
