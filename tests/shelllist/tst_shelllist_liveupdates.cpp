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
    void changesBeforeFirstShow();
    void manyRemovalsAtOnce_data();
    void manyRemovalsAtOnce();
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

// The folder is watched from when it is set, but listed only when first shown: what changed in
// between shows once, as it is then, and leaves nothing to apply afterwards.
void TestShellLiveUpdates::changesBeforeFirstShow()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/a.txt"_s);
    m_dir->createFile(u"share/b.txt"_s);
    ShellList list;
    list.showFolder(share);
    const QAbstractItemModel* model = list.findChild<ShellListView*>()->model();
    m_dir->createFile(u"share/c.txt"_s);
    QVERIFY(QFile::remove(share + u"/a.txt"_s));
    m_dir->createFile(u"share/b.txt"_s, "changed");
    QTest::qWait(FolderModel::CoalesceMs + 200);
    QCOMPARE(model->rowCount(), 0); // not listed while out of sight

    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const auto names = [model] {
        QStringList result;
        for (int row = 0; row < model->rowCount(); ++row)
            result << model->index(row, 0).data().toString();
        return result;
    };
    const QStringList expected{u"b.txt"_s, u"c.txt"_s};
    QCOMPARE(names(), expected);
    QVERIFY(!qobject_cast<const FolderModel*>(model)->hasPendingChanges());
    QTest::qWait(FolderModel::CoalesceMs + 200);
    QCOMPARE(names(), expected);
}

void TestShellLiveUpdates::manyRemovalsAtOnce_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("every");  // every n-th file is removed
    QTest::addColumn<bool>("again"); // ... and one of them is made anew right after
    QTest::newRow("one of many") << 400 << 400 << false;
    QTest::newRow("every other") << 400 << 2 << false;
    QTest::newRow("all") << 400 << 1 << false;
    QTest::newRow("removed and made anew") << 400 << 3 << true;
}

// A burst of removals goes at once, every one of them and nothing else; a name removed and made
// anew in the same burst comes back with the gathered changes.
void TestShellLiveUpdates::manyRemovalsAtOnce()
{
    QFETCH(int, files);
    QFETCH(int, every);
    QFETCH(bool, again);
    const QString share = m_dir->createDir(u"share"_s);
    QStringList kept;
    for (int i = 0; i < files; ++i) {
        m_dir->createFile(u"share/文章 %1.txt"_s.arg(i));
        if (i % every != 0)
            kept << u"文章 %1.txt"_s.arg(i);
    }
    open(share);
    QCOMPARE(shownNames().size(), files);
    auto* model = qobject_cast<FolderModel*>(m_view->model());
    QVERIFY(model);

    for (int i = 0; i < files; i += every)
        QVERIFY(QFile::remove(share + u"/文章 %1.txt"_s.arg(i)));
    if (again)
        m_dir->createFile(u"share/文章 0.txt"_s);
    const auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    QTRY_COMPARE_WITH_TIMEOUT(sorted(shownNames()), sorted(kept), 2000);
    if (!again)
        return;
    QVERIFY(model->hasPendingChanges());
    kept << u"文章 0.txt"_s;
    QTRY_COMPARE_WITH_TIMEOUT(sorted(shownNames()), sorted(kept), 10000);
}

QTEST_MAIN(TestShellLiveUpdates)
#include "tst_shelllist_liveupdates.moc"
