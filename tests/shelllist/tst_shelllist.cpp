// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelllist/shelllist.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestShellList : public QObject
{
    Q_OBJECT
private slots:
    void startsAtTopLevel()
    {
        const ShellList list;
        QCOMPARE(list.folder(), u"/"_s);
    }

    void missingFolderThrowsWithSystemText()
    {
        const QTemporaryDir dir;
        const QString missing = dir.path() + u"/share/"_s;
        ShellList list;
        try {
            list.showFolder(missing);
            QFAIL("no exception");
        } catch (const PathNotFoundError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), u"No such file or directory\n"_s + missing);
        }
        QCOMPARE(list.folder(), u"/"_s);
    }

    void showsExistingFolderWithTrailingSeparator()
    {
        const QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"share"_s));
        ShellList list;
        list.showFolder(dir.path() + u"/share/"_s);
        QCOMPARE(list.folder(), dir.path() + u"/share"_s);
    }
};

QTEST_MAIN(TestShellList)
#include "tst_shelllist.moc"
