// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/foldermodel.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "shelllistfixture.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;

// The list follows its folder by itself.
class TestShellLiveUpdates : public ShellListFixture
{
    Q_OBJECT
private slots:
    void refreshWithF5();
    void liveUpdates();
    void shownFolderVanishes();
};

void TestShellLiveUpdates::refreshWithF5()
{
    const QString share = m_dir->createDir(u"share"_s);
    open(share);
    m_dir->createFile(u"share/new.txt"_s);
    key(Qt::Key_F5);
    // At once, without waiting for the gathered changes.
    QCOMPARE(shownNames(), QStringList{u"new.txt"_s});
}

void TestShellLiveUpdates::liveUpdates()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/old.txt"_s);
    open(share);
    auto* model = qobject_cast<FolderModel*>(m_view->model());
    QVERIFY(model);

    QElapsedTimer clock;
    clock.start();
    // The addition first: whichever the watcher reports first, the removal must not wait for it.
    m_dir->createFile(u"share/new.txt"_s);
    QVERIFY(QFile::remove(share + u"/old.txt"_s));

    // The removal shows at once, while the addition still waits.
    QTRY_VERIFY_WITH_TIMEOUT(!shownNames().contains(u"old.txt"_s), 2000);
    QVERIFY(!shownNames().contains(u"new.txt"_s));
    QVERIFY(model->hasPendingChanges());
    // The addition comes after the coalescing delay, not before.
    QTRY_COMPARE_WITH_TIMEOUT(shownNames(), QStringList{u"new.txt"_s}, 10000);
    QVERIFY2(clock.elapsed() >= FolderModel::CoalesceMs * 9 / 10,
             qPrintable(QString::number(clock.elapsed())));
}

void TestShellLiveUpdates::shownFolderVanishes()
{
    m_dir->createFile(u"share/lesson/一.txt"_s);
    open(m_dir->at(u"share/lesson"_s));
    QVERIFY(QDir(m_dir->at(u"share"_s)).removeRecursively());
    QTRY_COMPARE_WITH_TIMEOUT(m_list->folder(), m_dir->path(), 5000);
}

QTEST_MAIN(TestShellLiveUpdates)
#include "tst_shelllist_liveupdates.moc"
