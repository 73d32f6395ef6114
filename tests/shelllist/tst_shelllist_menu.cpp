// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/dialogprompts.h"
#include "platform/shelllist/propertiesdialog.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "shelllistfixture.h"
#include "tests/support/menus.h"
#include "tests/support/screenpixels.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

// The context menu on items and what its entries do.
class TestShellMenu : public ShellListFixture
{
    Q_OBJECT
private slots:
    void contextMenu_data();
    void contextMenu();
    void contextMenuActions_data();
    void contextMenuActions();
    void contextMenuKeepsMultipleSelection();
    void dialogScreenshots();
};

void TestShellMenu::contextMenu_data()
{
    // The "onItem" column chooses between right-clicking the only item and a point near the
    // bottom-right corner, away from it.
    QTest::addColumn<bool>("onItem");
    QTest::newRow("on an item") << true;
    QTest::newRow("on empty space") << false;
}

void TestShellMenu::contextMenu()
{
    QFETCH(bool, onItem);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s);
    open(share);

    const QPoint at =
        onItem ? centreOf(u"notes.txt"_s)
               : QPoint(m_view->viewport()->width() - 10, m_view->viewport()->height() - 10);
    rightClick(m_view->viewport(), at);
    if (!onItem) {
        // Give a wrong menu its chance to appear.
        QTest::qWait(200);
        QVERIFY(!QApplication::activePopupWidget());
        return;
    }
    QMenu* menu = nullptr;
    // The assignment sits inside QTRY, so polling continues until shownMenu() returns a menu, and
    // that menu is left in the variable.
    QTRY_VERIFY((menu = shownMenu()));
    // The entries and their order must match exactly.
    QCOMPARE(actionTexts(menu), (QStringList{u"Open"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s,
                                             u"Rename"_s, u"Move to Trash"_s, u"Properties"_s}));
    // The right-clicked item is the selection; nothing is on the clipboard to paste.
    QCOMPARE(m_list->selectedPaths(), QStringList{share + u"/notes.txt"_s});
    QVERIFY(!actionNamed(menu, u"Paste"_s)->isEnabled());
    menu->close();
    // The menu must be closed before returning, so no popup is left open afterwards.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestShellMenu::contextMenuActions_data()
{
    // The underlined letter of the menu item: each must be the only one, or it only moves.
    QTest::addColumn<int>("accelerator");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Open") << int(Qt::Key_O) << u"opened"_s;
    QTest::newRow("Copy") << int(Qt::Key_C) << u"copied"_s;
    QTest::newRow("Rename") << int(Qt::Key_M) << u"editing"_s;
    QTest::newRow("Move to Trash") << int(Qt::Key_R) << u"asked to trash"_s;
    QTest::newRow("Properties") << int(Qt::Key_I) << u"properties"_s;
}

void TestShellMenu::contextMenuActions()
{
    QFETCH(int, accelerator);
    QFETCH(QString, effect);
    const QString share = m_dir->createDir(u"share"_s);
    const QString notes = m_dir->createFile(u"share/notes.txt"_s);
    open(share);
    // The confirmation is answered no, so Move to Trash asks but the file stays, as checked at
    // 637.
    m_prompts->confirm = false;

    rightClickOn(u"notes.txt"_s);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = shownMenu()));
    // The key goes to the open menu, which triggers the entry with that underlined letter.
    QTest::keyClick(menu, Qt::Key(accelerator));
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // Every possible effect is checked, and exactly one must be seen, so a key that also or
    // instead triggers another entry fails.
    QStringList seen;
    if (!m_opened.isEmpty())
        seen << u"opened"_s;
    if (QApplication::clipboard()->mimeData()->urls() == QList<QUrl>{QUrl::fromLocalFile(notes)})
        seen << u"copied"_s;
    if (m_view->viewport()->findChild<QLineEdit*>())
        seen << u"editing"_s;
    if (m_prompts->confirmations == QStringList{notes})
        seen << u"asked to trash"_s;
    if (auto* dialog = m_list->findChild<PropertiesDialog*>()) {
        seen << u"properties"_s;
        dialog->close();
    }
    QCOMPARE(seen, QStringList{effect});
    QVERIFY(QFile::exists(notes));
}

void TestShellMenu::contextMenuKeepsMultipleSelection()
{
    const QString share = m_dir->createDir(u"share"_s);
    for (const QString& name : {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s})
        m_dir->createFile(u"share/"_s + name);
    open(share);
    click(u"a.txt"_s);
    // Ctrl adds b.txt to the selection, so a.txt and b.txt are both selected.
    click(u"b.txt"_s, Qt::ControlModifier);

    // Inside the selection the menu is for all of it; outside, the item becomes the selection.
    for (const auto& [name, selected] :
         {std::pair{u"b.txt"_s, QStringList{share + u"/a.txt"_s, share + u"/b.txt"_s}},
          std::pair{u"c.txt"_s, QStringList{share + u"/c.txt"_s}}}) {
        rightClickOn(name);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = shownMenu()));
        QCOMPARE(m_list->selectedPaths(), selected);
        // Rename takes one item only.
        QCOMPARE(actionNamed(menu, u"Rename"_s)->isEnabled(), selected.size() == 1);
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
}

// The context menu, the properties and the name-conflict question, saved when
// LUMETRA_SCREENSHOT_DIR names a folder.
void TestShellMenu::dialogScreenshots()
{
    if (qEnvironmentVariableIsEmpty("LUMETRA_SCREENSHOT_DIR"))
        QSKIP("LUMETRA_SCREENSHOT_DIR is not set");
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/韩语学习笔记.txt"_s, "안녕하세요");
    const QString incoming = m_dir->createFile(u"desktop/韩语学习笔记.txt"_s, "새 노트");
    open(share);

    rightClickOn(u"韩语学习笔记.txt"_s);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = shownMenu()));
    saveScreenshot(*menu, u"shelllist-menu"_s, 200);
    menu->close();

    // Alt+Return opens the properties of the current item.
    key(Qt::Key_Return, Qt::AltModifier);
    PropertiesDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_list->findChild<PropertiesDialog*>()) && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    saveScreenshot(*dialog, u"shelllist-properties"_s, 200);
    dialog->close();

    // Real dialogs replace the fixture's prompts, so the conflict question appears as a
    // QMessageBox.
    m_list->setPrompts(std::make_unique<DialogPrompts>(m_list.get()));
    // incoming has the same name as the file already in share, so pasting it raises the conflict
    // question.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(incoming)});
    QApplication::clipboard()->setMimeData(data);
    bool saved = false;
    // The timer fires inside the modal box's own event loop, saves the screenshot, and then
    // cancels the box so the paste ends.
    QTimer::singleShot(300, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        saveScreenshot(*box, u"shelllist-conflict"_s, 200);
        saved = true;
        box->button(QMessageBox::Cancel)->click();
    });
    key(Qt::Key_V, Qt::ControlModifier);
    // saved must already be true when the key press returns, so the question must have appeared
    // during the paste.
    QVERIFY(saved);
}

QTEST_MAIN(TestShellMenu)
#include "tst_shelllist_menu.moc"
