// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/foldermodel.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "shelllistfixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// F2 renames in place.
class TestShellRename : public ShellListFixture
{
    Q_OBJECT
private slots:
    void renameWithF2_data();
    void renameWithF2();
    void renameCancelledWithEscape();
    void renameSurvivesLiveUpdateOfTheItem();
};

void TestShellRename::renameWithF2_data()
{
    // Columns: the file to rename, the text F2 preselects, the committed text, the folder's names
    // afterwards, and whether one failure message is expected.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("fails");
    QTest::newRow("stem selected, extension kept")
        << u"notes.txt"_s << u"notes"_s << u"笔记"_s << QStringList{u"other.txt"_s, u"笔记.txt"_s}
        << false;
    // Only the part before the first dot is selected, so both extensions survive the rename.
    QTest::newRow("double extension")
        << u"words.tar.gz"_s << u"words"_s << u"单词"_s
        << QStringList{u"notes.txt"_s, u"other.txt"_s, u"单词.tar.gz"_s} << false;
    // A name already taken is refused: both files remain and one failure is reported.
    QTest::newRow("existing name is refused")
        << u"notes.txt"_s << u"notes"_s << u"other"_s << QStringList{u"notes.txt"_s, u"other.txt"_s}
        << true;
}

void TestShellRename::renameWithF2()
{
    QFETCH(QString, name);
    QFETCH(QString, preselected);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    QFETCH(bool, fails);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/"_s + name, "content");
    m_dir->createFile(u"share/other.txt"_s, "other");
    // notes.txt always exists, which makes it the clash for the refusal row and a third file in
    // the double-extension row.
    if (name != u"notes.txt"_s)
        m_dir->createFile(u"share/notes.txt"_s);
    open(share);

    click(name);
    key(Qt::Key_F2);
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = m_view->viewport()->findChild<QLineEdit*>()) && editor->hasFocus());
    QCOMPARE(editor->text(), name);
    QCOMPARE(editor->selectedText(), preselected);
    // Chinese arrives from the input method as committed text, as it does from an IME.
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QApplication::sendEvent(editor, &commit);
    QTest::keyClick(editor, Qt::Key_Return);

    // The rename runs once the editor has committed.
    QTRY_VERIFY(!m_prompts->failures.isEmpty() || !m_dir->names(u"share"_s).contains(name));
    QCOMPARE(m_dir->names(u"share"_s), after);
    QCOMPARE(shownNames(), after);
    QCOMPARE(m_prompts->failures.size(), fails ? 1 : 0);
    // The Enter that ends the edit opens nothing.
    QCOMPARE(m_opened, QStringList());
    if (fails) {
        QVERIFY2(m_prompts->failures.first().contains(u"already exists"_s),
                 qPrintable(m_prompts->failures.first()));
        // The refusal must leave other.txt's content as it was, not overwritten.
        QCOMPARE(m_dir->read(u"share/other.txt"_s), QByteArray("other"));
    }
}

void TestShellRename::renameCancelledWithEscape()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s);
    open(share);
    click(u"notes.txt"_s);
    key(Qt::Key_F2);
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = m_view->viewport()->findChild<QLineEdit*>()) && editor->hasFocus());
    QTest::keyClicks(editor, u"other"_s);
    // Escape discards the typed text, and the editor closes with the file unrenamed.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!m_view->viewport()->findChild<QLineEdit*>());
    QCOMPARE(m_dir->names(u"share"_s), QStringList{u"notes.txt"_s});
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellRename::renameSurvivesLiveUpdateOfTheItem()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s, "short");
    open(share);
    auto* model = qobject_cast<FolderModel*>(m_view->model());
    click(u"notes.txt"_s);
    key(Qt::Key_F2);
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = m_view->viewport()->findChild<QLineEdit*>()) && editor->hasFocus());
    QTest::keyClicks(editor, u"lesson"_s);

    // Another program rewrites the file meanwhile; the list takes the change in.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    m_dir->createFile(u"share/notes.txt"_s, "much longer now");
    m_dir->createFile(u"share/other.txt"_s);
    // Waits up to 10000 ms for the list to take in the change.
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 10000);
    // The edit in progress keeps the typed text, stem replaced and extension kept, even though the
    // model changed under it.
    QCOMPARE(editor->text(), u"lesson.txt"_s);

    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(m_dir->names(u"share"_s), (QStringList{u"lesson.txt"_s, u"other.txt"_s}));
    // The renamed file holds the content written during the edit, so the rename moved the
    // rewritten file.
    QCOMPARE(m_dir->read(u"share/lesson.txt"_s), QByteArray("much longer now"));
}

QTEST_MAIN(TestShellRename)
#include "tst_shelllist_rename.moc"
