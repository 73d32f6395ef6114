// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/propertiesdialog.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "shelllistfixture.h"
#include "tests/support/filepermissions.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Opening items, going up, and their properties.
class TestShellOpening : public ShellListFixture
{
    Q_OBJECT
private slots:
    void enterOpensFolderAndBackspaceGoesUp();
    void backspaceHasNoLimit();
    void openItem_data();
    void openItem();
    void doubleClickOpensFolder();
    void altEnterShowsProperties();
    void properties_data();
    void properties();
};

void TestShellOpening::enterOpensFolderAndBackspaceGoesUp()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/lesson/词汇.txt"_s);
    m_dir->createFile(u"share/a.txt"_s);
    open(share);

    click(u"lesson"_s);
    key(Qt::Key_Return);
    QCOMPARE(m_list->folder(), share + u"/lesson"_s);
    QCOMPARE(shownNames(), QStringList{u"词汇.txt"_s});

    key(Qt::Key_Backspace);
    QCOMPARE(m_list->folder(), share);
    // The folder just left is the selection, as in a file manager.
    QCOMPARE(m_list->selectedPaths(), QStringList{share + u"/lesson"_s});
    // m_opened records items handed to a program, and opening or leaving a folder adds nothing to
    // it.
    QVERIFY(m_opened.isEmpty());
}

void TestShellOpening::backspaceHasNoLimit()
{
    const QString share = m_dir->createDir(u"share"_s);
    open(share);
    key(Qt::Key_Backspace);
    QCOMPARE(m_list->folder(), m_dir->path());
    QCOMPARE(m_list->selectedPaths(), QStringList{share});
    // The loop stops after 64 steps, so Backspace that never reaches the root ends with a failed
    // comparison instead of looping forever.
    for (int i = 0; i < 64 && m_list->folder() != u"/"_s; ++i)
        key(Qt::Key_Backspace);
    QCOMPARE(m_list->folder(), u"/"_s);
    key(Qt::Key_Backspace); // at the top: nothing happens
    QCOMPARE(m_list->folder(), u"/"_s);
}

void TestShellOpening::openItem_data()
{
    QTest::addColumn<QString>("name");
    // "folderAfter" is resolved through m_dir->at().
    QTest::addColumn<QString>("folderAfter"); // relative to the test folder
    QTest::addColumn<bool>("runsProgram");
    QTest::newRow("file runs its program") << u"讲义.pdf"_s << u"share"_s << true;
    QTest::newRow("folder opens") << u"lesson"_s << u"share/lesson"_s << false;
    QTest::newRow("link to a folder opens its target")
        << u"link to words"_s << u"elsewhere/words"_s << false;
    QTest::newRow("link to a file runs its program") << u"link to pdf"_s << u"share"_s << true;
}

void TestShellOpening::openItem()
{
    QFETCH(QString, name);
    QFETCH(QString, folderAfter);
    QFETCH(bool, runsProgram);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/讲义.pdf"_s);
    m_dir->createDir(u"share/lesson"_s);
    m_dir->createFile(u"elsewhere/words/一.txt"_s);
    // The relative target is resolved from the link's own folder, so share/../elsewhere/words.
    QVERIFY(QFile::link(u"../elsewhere/words"_s, share + u"/link to words"_s));
    QVERIFY(QFile::link(u"讲义.pdf"_s, share + u"/link to pdf"_s));
    open(share);

    click(name);
    // Keypad Enter must act just like Return.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_list->folder(), m_dir->at(folderAfter));
    // A program is run on the path that was clicked, which for the pdf link is the link itself,
    // not its target.
    QCOMPARE(m_opened, runsProgram ? QStringList{share + u'/' + name} : QStringList{});
}

void TestShellOpening::doubleClickOpensFolder()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/lesson/一.txt"_s);
    m_dir->createFile(u"share/notes.txt"_s);
    open(share);

    const QPoint at = centreOf(u"notes.txt"_s);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    // The first click selects the item, and the double click that follows opens it.
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_opened, QStringList{share + u"/notes.txt"_s});

    const QPoint folderAt = m_view->visualRect(indexOf(u"lesson"_s)).center();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, folderAt);
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, folderAt);
    QCOMPARE(m_list->folder(), share + u"/lesson"_s);
}

void TestShellOpening::altEnterShowsProperties()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/lesson/一.txt"_s);
    m_dir->createFile(u"share/lesson/二.txt"_s);
    open(share);
    click(u"lesson"_s);
    key(Qt::Key_Return, Qt::AltModifier);

    PropertiesDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_list->findChild<PropertiesDialog*>()) && dialog->isVisible());
    QCOMPARE(dialog->value(u"Name"_s), u"lesson"_s);
    QCOMPARE(dialog->value(u"Type"_s), u"Folder"_s);
    // lesson holds two files, so its contents are "2 items".
    QCOMPARE(dialog->value(u"Contents"_s), u"2 items"_s);
    // Location is the folder that contains the item, not the item's own path.
    QCOMPARE(dialog->value(u"Location"_s), share);
    QCOMPARE(m_list->folder(), share); // Alt+Enter does not open the folder
    dialog->close();
}

void TestShellOpening::properties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value"); // how it starts; "<share>" stands for the shown folder
    QTest::newRow("file type") << u"讲义.pdf"_s << u"Type"_s << u"PDF document"_s;
    // "%PDF-" is five bytes long.
    QTest::newRow("file size") << u"讲义.pdf"_s << u"Size"_s << u"5 bytes"_s;
    QTest::newRow("one byte") << u"一.txt"_s << u"Size"_s << u"1 byte"_s;
    // 2048 bytes are shown as 2.00 KiB, with the exact byte count in brackets.
    QTest::newRow("kibibytes") << u"课本.txt"_s << u"Size"_s << u"2.00 KiB (2,048 bytes)"_s;
    QTest::newRow("link target") << u"link"_s << u"Link to"_s << u"<share>/讲义.pdf"_s;
    QTest::newRow("permissions") << u"讲义.pdf"_s << u"Permissions"_s << u"rw-------"_s;
    QTest::newRow("empty folder") << u"empty"_s << u"Contents"_s << u"0 items"_s;
    QTest::newRow("unreadable folder")
        << u"locked"_s << u"Contents"_s << u"unknown (Permission denied)"_s;
}

void TestShellOpening::properties()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, value);
    const QString share = m_dir->createDir(u"share"_s);
    const QString pdf = m_dir->createFile(u"share/讲义.pdf"_s, "%PDF-");
    QVERIFY(QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(pdf, share + u"/link"_s));
    m_dir->createDir(u"share/empty"_s);
    m_dir->createFile(u"share/一.txt"_s, "1");
    m_dir->createFile(u"share/课本.txt"_s, QByteArray(2048, 'k'));
    createLockedDir(u"share/locked"_s);
    const PermissionsEnforced enforced;
    // Only the locked row depends on permissions being enforced, so only that row is skipped.
    if (name == u"locked"_s && !enforced.failure().isEmpty())
        QSKIP(qPrintable(enforced.failure()));
    open(share);
    click(name);
    key(Qt::Key_Return, Qt::AltModifier);
    PropertiesDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_list->findChild<PropertiesDialog*>()) && dialog->isVisible());
    value.replace(u"<share>"_s, share);
    // A row gives only the start of the value, so the text may go on after it. The full text is
    // printed on failure.
    QVERIFY2(dialog->value(label).startsWith(value), qPrintable(dialog->value(label)));
    dialog->close();
}

QTEST_MAIN(TestShellOpening)
#include "tst_shelllist_opening.moc"
