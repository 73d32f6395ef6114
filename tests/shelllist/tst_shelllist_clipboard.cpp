// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/dialogprompts.h"
#include "platform/shelllist/foldermodel.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "shelllistfixture.h"
#include "tests/support/clipboardfiles.h"
#include "tests/support/filepermissions.h"
#include "tests/support/menus.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// Copy, cut and paste through the clipboard, and drag and drop.
class TestShellClipboard : public ShellListFixture
{
    Q_OBJECT
private slots:
    void selectAllAndCopyPutsBothFormats();
    void cutPutsCutVerbAndKeepsSourceUntilPasted();
    void pasteFromOtherProgram_data();
    void pasteFromOtherProgram();
    void nameConflictThroughDialog_data();
    void nameConflictThroughDialog();
    void folderIntoItselfIsRefused();
    void contextMenuPasteIntoFolderItem();
    void dragOutCarriesFiles();
    void drop_data();
    void drop();
    void unreadableFolderIsReported_data();
    void unreadableFolderIsReported();
};

void TestShellClipboard::selectAllAndCopyPutsBothFormats()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/b 笔记.txt"_s);
    m_dir->createFile(u"share/a.pdf"_s);
    open(share);

    click(u"a.pdf"_s);
    key(Qt::Key_A, Qt::ControlModifier);
    // The expected selection is in name order, a.pdf before the b file, whatever order they were
    // created in; the URL list below follows the same order.
    const QStringList all{share + u"/a.pdf"_s, share + u"/b 笔记.txt"_s};
    QCOMPARE(m_list->selectedPaths(), all);
    key(Qt::Key_C, Qt::ControlModifier);

    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QList<QUrl> urls{QUrl::fromLocalFile(all[0]), QUrl::fromLocalFile(all[1])};
    QCOMPARE(data->urls(), urls);
    QVERIFY(data->hasFormat(u"text/uri-list"_s));
    // The GNOME entry is the verb, then each encoded URL, all separated by newlines with none
    // after the last, so two files give three lines: copy, the first URL and the second URL.
    QCOMPARE(data->data(gnomeCopiedFiles),
             "copy\n" + urls[0].toEncoded() + '\n' + urls[1].toEncoded());

    // Pasting into a folder of its own makes copies; the originals stay.
    const QString target = m_dir->createDir(u"target"_s);
    // The clipboard keeps the copy, so the same paste is made three times: into an empty folder,
    // back into the source folder, and into the target once it is filled.
    m_list->showFolder(target);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_dir->names(u"target"_s), (QStringList{u"a.pdf"_s, u"b 笔记.txt"_s}));
    QCOMPARE(m_dir->names(u"share"_s), (QStringList{u"a.pdf"_s, u"b 笔记.txt"_s}));
    // After a paste the selection is the new items in the target, not the originals.
    QCOMPARE(m_list->selectedPaths(),
             (QStringList{target + u"/a.pdf"_s, target + u"/b 笔记.txt"_s}));

    // Pasting where they came from keeps both without asking.
    m_list->showFolder(share);
    key(Qt::Key_V, Qt::ControlModifier);
    // A same-folder paste numbers each copy before its extension, so a.pdf gives a (2).pdf;
    // names() is sorted, and a space sorts before a dot, so each numbered copy comes before its
    // original.
    QCOMPARE(m_dir->names(u"share"_s),
             (QStringList{u"a (2).pdf"_s, u"a.pdf"_s, u"b 笔记 (2).txt"_s, u"b 笔记.txt"_s}));
    // conflicts records each name the prompts were asked about, so an empty list means no question
    // was put for these clashes.
    QVERIFY(m_prompts->conflicts.isEmpty());

    // Pasting into the target again meets the names there and asks for each.
    m_prompts->answer = ShellPrompts::ConflictChoice::Skip;
    m_list->showFolder(target);
    // With Skip as the answer, each clashing item is asked about in turn, and the target's files
    // stay as they were.
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_prompts->conflicts, (QStringList{u"a.pdf"_s, u"b 笔记.txt"_s}));
    QCOMPARE(m_dir->names(u"target"_s), (QStringList{u"a.pdf"_s, u"b 笔记.txt"_s}));
}

void TestShellClipboard::cutPutsCutVerbAndKeepsSourceUntilPasted()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s, "笔记");
    m_dir->createDir(u"share/lesson"_s);
    open(share);

    click(u"notes.txt"_s);
    // A cut only marks the item: the verb line says cut, and the file stays on disk and in the
    // list until a paste moves it.
    key(Qt::Key_X, Qt::ControlModifier);
    const QByteArray url = QUrl::fromLocalFile(share + u"/notes.txt"_s).toEncoded();
    QCOMPARE(QApplication::clipboard()->mimeData()->data(gnomeCopiedFiles), "cut\n" + url);
    QVERIFY(QFile::exists(share + u"/notes.txt"_s));
    QCOMPARE(shownNames(), (QStringList{u"lesson"_s, u"notes.txt"_s}));

    click(u"lesson"_s);
    // Return opens the selected folder, so the paste below lands inside lesson.
    key(Qt::Key_Return);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_dir->names(u"share/lesson"_s), QStringList{u"notes.txt"_s});
    QCOMPARE(m_dir->read(u"share/lesson/notes.txt"_s), QByteArray("笔记"));
    QVERIFY(!QFile::exists(share + u"/notes.txt"_s));
    // What was cut is gone: a second paste has nothing to do and reports nothing.
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_dir->names(u"share/lesson"_s), QStringList{u"notes.txt"_s});
    // failures records each error reported through the prompts; a paste whose source is already
    // gone must add none.
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellClipboard::pasteFromOtherProgram_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("sourceStays");
    // Each row places one file on the clipboard the way another program would. A plain uri-list
    // with no verb is a copy, the GNOME entry carries copy or cut, and the KDE entry with 1 is a
    // cut, so the source goes away only in the cut rows.
    QTest::newRow("uri-list only") << u"text/uri-list"_s << QString() << true;
    QTest::newRow("GNOME copy") << gnomeCopiedFiles << u"copy"_s << true;
    QTest::newRow("GNOME cut") << gnomeCopiedFiles << u"cut"_s << false;
    QTest::newRow("KDE cut") << kdeCutSelection << u"1"_s << false;
}

void TestShellClipboard::pasteFromOtherProgram()
{
    QFETCH(QString, format);
    QFETCH(QString, verb);
    QFETCH(bool, sourceStays);
    const QString share = m_dir->createDir(u"share"_s);
    const QString source = m_dir->createFile(u"desktop/课文 1.txt"_s, "안녕하세요");
    open(share);

    putFileOnClipboard(QUrl::fromLocalFile(source), format, verb);

    key(Qt::Key_V, Qt::ControlModifier);
    // The name, with its non-Latin characters and its space, and the content must both arrive
    // unchanged.
    QCOMPARE(m_dir->read(u"share/课文 1.txt"_s), QByteArray("안녕하세요"));
    QCOMPARE(shownNames(), QStringList{u"课文 1.txt"_s});
    QCOMPARE(QFile::exists(source), sourceStays);
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellClipboard::nameConflictThroughDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QByteArray>("content"); // of "notes.txt" afterwards
    // Each row names the button pressed and what share holds afterwards. Replace alone overwrites
    // the existing content, Keep Both adds a numbered copy that holds the incoming bytes, and Skip
    // and Cancel leave everything as it was.
    QTest::newRow("replace") << u"Replace"_s << QStringList{u"notes.txt"_s}
                             << QByteArray("incoming");
    QTest::newRow("skip") << u"Skip"_s << QStringList{u"notes.txt"_s} << QByteArray("existing");
    QTest::newRow("keep both") << u"Keep Both"_s << QStringList{u"notes (2).txt"_s, u"notes.txt"_s}
                               << QByteArray("existing");
    QTest::newRow("cancel") << u"Cancel"_s << QStringList{u"notes.txt"_s} << QByteArray("existing");
}

void TestShellClipboard::nameConflictThroughDialog()
{
    QFETCH(QString, button);
    QFETCH(QStringList, after);
    QFETCH(QByteArray, content);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s, "existing");
    const QString incoming = m_dir->createFile(u"desktop/notes.txt"_s, "incoming");
    open(share);
    // The fake prompts are replaced by the real dialogs, so the clash appears as a message box;
    // answerMessageBox presses the row's button and stores the question text in asked.
    m_list->setPrompts(std::make_unique<DialogPrompts>(m_list.get()));

    // A cut is used so that whether the source still exists afterwards shows whether the file
    // actually moved.
    putFileOnClipboard(QUrl::fromLocalFile(incoming), gnomeCopiedFiles, u"cut"_s);
    QString asked;
    answerMessageBox(button, &asked);
    key(Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(asked, u"“notes.txt” already exists in “%1”."_s.arg(share));
    QCOMPARE(m_dir->names(u"share"_s), after);
    // The shown names are polled until they match, as the view may refresh after the change on
    // disk.
    QTRY_COMPARE(shownNames(), after);
    QCOMPARE(m_dir->read(u"share/notes.txt"_s), content);
    // A cut leaves its place only when it arrived.
    const bool arrived = button == u"Replace"_s || button == u"Keep Both"_s;
    QCOMPARE(QFile::exists(incoming), !arrived);
    if (button == u"Keep Both"_s)
        QCOMPARE(m_dir->read(u"share/notes (2).txt"_s), QByteArray("incoming"));
}

void TestShellClipboard::folderIntoItselfIsRefused()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/lesson/一.txt"_s, "1");
    open(share);

    // A cut and a copy of a folder must both be refused when pasted into that same folder. Each
    // round clears failures and returns to share, so neither round sees the other's state.
    for (const auto cutOrCopy : {Qt::Key_X, Qt::Key_C}) {
        m_prompts->failures.clear();
        m_list->showFolder(share);
        click(u"lesson"_s);
        key(cutOrCopy, Qt::ControlModifier);
        // Return opens lesson, the very folder on the clipboard, which makes it the paste target.
        key(Qt::Key_Return);
        QCOMPARE(m_list->folder(), share + u"/lesson"_s);
        key(Qt::Key_V, Qt::ControlModifier);
        // Exactly one failure is expected, holding "into itself" and the folder's path; the
        // unchanged tree also shows that the cut round moved nothing.
        QCOMPARE(m_prompts->failures.size(), 1);
        QVERIFY2(m_prompts->failures.first().contains(u"into itself"_s),
                 qPrintable(m_prompts->failures.first()));
        QVERIFY2(m_prompts->failures.first().contains(share + u"/lesson"_s),
                 qPrintable(m_prompts->failures.first()));
        QCOMPARE(m_dir->names(u"share/lesson"_s), QStringList{u"一.txt"_s});
        QCOMPARE(m_dir->names(u"share"_s), QStringList{u"lesson"_s});
    }
}

void TestShellClipboard::contextMenuPasteIntoFolderItem()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s, "笔记");
    m_dir->createDir(u"share/lesson"_s);
    open(share);
    click(u"notes.txt"_s);
    key(Qt::Key_C, Qt::ControlModifier);

    // Right-clicking a folder item makes that folder the paste target instead of the shown folder.
    rightClickOn(u"lesson"_s);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = shownMenu()));
    // actionNamed finds the menu entry by its text; Paste must be enabled because a copy is on the
    // clipboard.
    QAction* paste = actionNamed(menu, u"Paste"_s);
    QVERIFY(paste && paste->isEnabled());
    paste->trigger();
    menu->close();
    QCOMPARE(m_dir->read(u"share/lesson/notes.txt"_s), QByteArray("笔记"));
    // A copy leaves the original in share.
    QVERIFY(QFile::exists(share + u"/notes.txt"_s));
}

void TestShellClipboard::dragOutCarriesFiles()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/a.txt"_s);
    m_dir->createFile(u"share/b.txt"_s);
    open(share);
    key(Qt::Key_A, Qt::ControlModifier);
    // What a drag out of the list offers other programs.
    const std::unique_ptr<QMimeData> data(
        m_view->model()->mimeData(m_view->selectionModel()->selectedIndexes()));
    QCOMPARE(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(share + u"/a.txt"_s),
                                        QUrl::fromLocalFile(share + u"/b.txt"_s)}));
    // A drag out is offered as a copy: the GNOME entry's verb is copy and the model allows
    // Qt::CopyAction.
    QVERIFY(data->data(gnomeCopiedFiles).startsWith("copy\n"));
    QVERIFY(m_view->model()->supportedDragActions().testFlag(Qt::CopyAction));
}

void TestShellClipboard::drop_data()
{
    QTest::addColumn<bool>("fromList"); // the drag started in a shell list
    QTest::addColumn<QString>("onto");  // item under the drop; empty for free space
    QTest::addColumn<QStringList>("share");
    QTest::addColumn<QStringList>("lesson");
    QTest::addColumn<bool>("sourceStays");
    // From outside, a drop always copies: onto free space or onto a file it lands in the shown
    // folder, and onto a folder it lands inside that folder. From the list, a drop onto a folder
    // moves the file, and a drop onto free space changes nothing.
    QTest::newRow("from outside onto free space copies")
        << false << QString() << QStringList{u"dropped.txt"_s, u"lesson"_s, u"notes.txt"_s}
        << QStringList{} << true;
    QTest::newRow("from outside onto a folder copies into it")
        << false << u"lesson"_s << QStringList{u"lesson"_s, u"notes.txt"_s}
        << QStringList{u"dropped.txt"_s} << true;
    QTest::newRow("from outside onto a file copies into the shown folder")
        << false << u"notes.txt"_s << QStringList{u"dropped.txt"_s, u"lesson"_s, u"notes.txt"_s}
        << QStringList{} << true;
    QTest::newRow("from the list onto a folder moves")
        << true << u"lesson"_s << QStringList{u"lesson"_s, u"notes.txt"_s}
        << QStringList{u"dropped.txt"_s} << false;
    QTest::newRow("from the list onto free space is no drop")
        << true << QString() << QStringList{u"lesson"_s, u"notes.txt"_s} << QStringList{} << true;
}

void TestShellClipboard::drop()
{
    QFETCH(bool, fromList);
    QFETCH(QString, onto);
    QFETCH(QStringList, share);
    QFETCH(QStringList, lesson);
    QFETCH(bool, sourceStays);
    const QString shown = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s);
    m_dir->createDir(u"share/lesson"_s);
    const QString source = m_dir->createFile(u"other/dropped.txt"_s, "dropped");
    open(shown);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(source)});
    if (fromList)
        data.setData(FolderModel::SourceFormat, m_dir->at(u"other"_s).toUtf8());
    // With no item named, the point 10 pixels in from the viewport's bottom-right corner stands
    // for free space, so a 400 by 300 viewport gives (390, 290); otherwise the centre of the
    // item's rectangle is used.
    const QPoint at =
        onto.isEmpty() ? QPoint(m_view->viewport()->width() - 10, m_view->viewport()->height() - 10)
                       : m_view->visualRect(indexOf(onto)).center();
    // The events go straight to the viewport, and every row requires the enter to be accepted, so
    // any refusal must come at the drop itself.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &drop);

    QCOMPARE(m_dir->names(u"share"_s), share);
    QCOMPARE(m_dir->names(u"share/lesson"_s), lesson);
    QCOMPARE(QFile::exists(source), sourceStays);
    // The shown names are sorted before comparing, since the view's order may differ from the
    // sorted names on disk.
    QStringList listed = shownNames();
    listed.sort();
    QCOMPARE(listed, share);
    // The sender is never told to remove anything itself.
    if (drop.isAccepted())
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellClipboard::unreadableFolderIsReported_data()
{
    QTest::addColumn<bool>("beside"); // pasted into its own folder, else into another one
    QTest::newRow("into another folder") << false;
    QTest::newRow("beside itself") << true;
}

void TestShellClipboard::unreadableFolderIsReported()
{
    QFETCH(bool, beside);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createDir(u"share/target"_s);
    const QString locked = createLockedDir(u"share/locked"_s);
    // PermissionsEnforced gives a non-empty failure text when permission checks do not hold here,
    // and the test is then skipped with that text.
    const PermissionsEnforced enforced;
    if (!enforced.failure().isEmpty())
        QSKIP(qPrintable(enforced.failure()));
    open(share);

    // Copy from the item's menu, then paste with the keys.
    rightClickOn(u"locked"_s);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = shownMenu()));
    actionNamed(menu, u"Copy"_s)->trigger();
    menu->close();
    // Unless beside, Return opens target so the paste goes there; otherwise the paste goes into
    // share, next to locked.
    if (!beside) {
        click(u"target"_s);
        key(Qt::Key_Return);
    }
    key(Qt::Key_V, Qt::ControlModifier);

    // Exactly one failure is expected, naming the locked folder's full path, wherever the paste
    // went.
    QCOMPARE(m_prompts->failures,
             QStringList{u"Could not copy “%1”: Permission denied."_s.arg(locked)});
    // No copy that only looks complete, and no half one under a hidden name.
    QCOMPARE(m_dir->names(u"share"_s), (QStringList{u"locked"_s, u"target"_s}));
    QCOMPARE(m_dir->names(u"share/target"_s), QStringList{});
}

// QTEST_MAIN supplies a main that creates the application and runs each private slot as a test;
// the moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestShellClipboard)
#include "tst_shelllist_clipboard.moc"
