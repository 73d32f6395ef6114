// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakeprompts.h"
#include "platform/shelllist/dialogprompts.h"
#include "platform/shelllist/fileicons.h"
#include "platform/shelllist/foldermodel.h"
#include "platform/shelllist/propertiesdialog.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "testdir.h"
#include "tests/support/screenpixels.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The clipboard format that GNOME file managers use for files. It holds a verb line ("copy" or
// "cut") followed by one encoded URL per line. The tests read it from the data the list produces,
// and they also write it to imitate another program's clipboard.
const QString gnomeFormat = u"x-special/gnome-copied-files"_s;

// Answers the next message box with the button that carries the text, once it is up.
void answerMessageBox(const QString& buttonText, QString* shownText = nullptr)
{
    // The timer is parented to the application so it outlives this function. It keeps polling
    // while the caller is inside a blocking call, such as a paste that opens a modal box and runs
    // that box's own event loop.
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, buttonText, shownText] {
        // A tick does nothing before a box is up, or while the modal widget is not a message box.
        // The timer keeps running until a button with matching text has been clicked.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The box's text is stored on every tick that finds a box. The caller therefore holds the
        // question that was on screen when the button was pressed.
        if (shownText)
            *shownText = box->text();
        for (QAbstractButton* button : box->buttons()) {
            // Mnemonic ampersands are removed from a copy of the button text, so "&Replace"
            // matches "Replace".
            if (button->text().remove(u'&') == buttonText) {
                button->click();
                // deleteLater takes effect only once control returns to the event loop. The stop()
                // that follows still acts on a live timer and keeps it from firing again before it
                // is deleted.
                timer->deleteLater();
                timer->stop();
                return;
            }
        }
    });
    timer->start();
}

// Returns the first action in the menu whose text, without ampersands, equals text. Returns null
// when no action matches.
QAction* actionNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text().remove(u'&') == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Drives a real ShellList window through simulated keys, mouse clicks, clipboard contents and drag
// events over throwaway folders. It checks both what ends up on disk and what the view shows. Each
// test row gets fresh folders from init. It builds its window with open, and cleanup tears it
// down.
class TestShellList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsAtTopLevel();
    void missingFolderThrowsWithSystemText();
    void showsExistingFolderWithTrailingSeparator();

    void listing_data();
    void listing();
    void iconsReflowOnResize();
    void dragOutCarriesFiles();
    void hiddenListFileIsHonoured();

    void enterOpensFolderAndBackspaceGoesUp();
    void backspaceHasNoLimit();
    void openItem_data();
    void openItem();
    void doubleClickOpensFolder();
    void altEnterShowsProperties();
    void properties_data();
    void properties();

    void contextMenu_data();
    void contextMenu();
    void contextMenuPasteIntoFolderItem();
    void contextMenuActions_data();
    void contextMenuActions();
    void contextMenuKeepsMultipleSelection();

    void renameWithF2_data();
    void renameWithF2();
    void renameCancelledWithEscape();
    void renameSurvivesLiveUpdateOfTheItem();

    void selectAllAndCopyPutsBothFormats();
    void cutPutsCutVerbAndKeepsSourceUntilPasted();
    void pasteFromOtherProgram_data();
    void pasteFromOtherProgram();
    void nameConflictThroughDialog_data();
    void nameConflictThroughDialog();
    void folderIntoItselfIsRefused();

    void deleteMovesToTrash_data();
    void deleteMovesToTrash();

    void refreshWithF5();
    void liveUpdates();
    void shownFolderVanishes();

    void drop_data();
    void drop();

    void fileTypeIcons_data();
    void fileTypeIcons();
    void dialogScreenshots();

private:
    // The list shown on screen over `folder`, with its window active and the view focused.
    void open(const QString& folder);
    // Reads the column-0 text of each model row in row order, which is the order the view lays the
    // items out.
    QStringList shownNames() const;
    // Returns the column-0 index of the first row whose text equals name, or an invalid index when
    // there is none.
    QModelIndex indexOf(const QString& name) const;
    // Scrolls the item into view first, so the centre of its visual rect lies inside the viewport
    // when the click lands.
    void click(const QString& name, Qt::KeyboardModifiers modifiers = {});
    // A right-click as the window system delivers it, which is what makes a context-menu event.
    void rightClick(const QPoint& viewportPos);
    // The key event goes straight to the view widget, whichever widget currently has focus.
    void key(int key, Qt::KeyboardModifiers modifiers = {});

    // Holds a private data home for the whole run. It is set once in initTestCase and removed with
    // the test object.
    QTemporaryDir m_xdg;
    // Replaced in init for every test row and dropped in cleanup, so each row starts with empty
    // folders.
    std::unique_ptr<TestDir> m_dir;
    // Owns the window. m_view and m_prompts point into it without owning anything and are reset to
    // null in cleanup once it is gone.
    std::unique_ptr<ShellList> m_list;
    ShellListView* m_view = nullptr;
    // The FakePrompts the list owns. Tests set its answers (confirm, answer) and read what it
    // recorded (confirmations, conflicts, failures).
    FakePrompts* m_prompts = nullptr;
    // The local paths the list asked to open with a program, in the order asked, as recorded by
    // the opener installed in open.
    QStringList m_opened;
};

void TestShellList::initTestCase()
{
    // The trash and the clipboard's neighbours live in a home of our own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg.path() + u"/data"_s));
}

// Clears the clipboard so that a copy or cut from an earlier row can neither enable Paste nor be
// pasted here.
void TestShellList::init()
{
    m_dir = std::make_unique<TestDir>();
    m_opened.clear();
    QApplication::clipboard()->clear();
}

// The list is destroyed before the folders it was showing are removed.
void TestShellList::cleanup()
{
    m_list.reset();
    m_view = nullptr;
    m_prompts = nullptr;
    m_dir.reset();
}

void TestShellList::open(const QString& folder)
{
    m_list = std::make_unique<ShellList>();
    // The prompts are made here and then handed to the list. A raw pointer is kept because
    // ownership moves with setPrompts.
    auto prompts = std::make_unique<FakePrompts>();
    m_prompts = prompts.get();
    m_list->setPrompts(std::move(prompts));
    // The opener records the path and reports success, so no program is ever started and the list
    // treats every open as done.
    m_list->setFileOpener([this](const QUrl& url) {
        m_opened << url.toLocalFile();
        return true;
    });
    // A fixed window size, so the item layout and the free-space points used by the tests are the
    // same in each run.
    m_list->resize(640, 420);
    m_list->showFolder(folder);
    m_list->show();
    m_list->activateWindow();
    // QTest key and mouse events need an active window. A QVERIFY failure here returns from open
    // only, but the test is already marked as failed.
    QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
    m_view = m_list->findChild<ShellListView*>();
    QVERIFY(m_view);
    // Focus is waited for with QTRY, because it may arrive only after further events are
    // processed.
    m_view->setFocus();
    QTRY_VERIFY(m_view->hasFocus());
}

QStringList TestShellList::shownNames() const
{
    QStringList names;
    const QAbstractItemModel* model = m_view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

QModelIndex TestShellList::indexOf(const QString& name) const
{
    const QAbstractItemModel* model = m_view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 0);
    }
    return {};
}

void TestShellList::click(const QString& name, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex index = indexOf(name);
    // On failure, the message names the item that was not found.
    QVERIFY2(index.isValid(), qPrintable(name));
    m_view->scrollTo(index);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, modifiers,
                      m_view->visualRect(index).center());
}

void TestShellList::rightClick(const QPoint& viewportPos)
{
    QWidget* window = m_view->window();
    // The point is mapped from viewport coordinates into the coordinates of the top-level window,
    // because the click is delivered to the window handle rather than to the viewport widget.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      m_view->viewport()->mapTo(window, viewportPos));
}

void TestShellList::key(int k, Qt::KeyboardModifiers modifiers)
{
    // The int is cast back to Qt::Key, so data-driven rows can store keys as plain ints.
    QTest::keyClick(m_view, Qt::Key(k), modifiers);
}

void TestShellList::startsAtTopLevel()
{
    // A list that has never been given a folder reports the root.
    const ShellList list;
    QCOMPARE(list.folder(), u"/"_s);
}

void TestShellList::missingFolderThrowsWithSystemText()
{
    // A path with a trailing slash to a folder that was never created.
    const QString missing = m_dir->path() + u"/share/"_s;
    ShellList list;
    try {
        list.showFolder(missing);
        QFAIL("no exception");
    } catch (const PathNotFoundError& e) {
        // The expected message is the system's error text, a newline, and then the path exactly as
        // it was passed, trailing slash included.
        QCOMPARE(QString::fromUtf8(e.what()), u"No such file or directory\n"_s + missing);
    }
    // A failed showFolder leaves the previously shown folder, here the root, in place.
    QCOMPARE(list.folder(), u"/"_s);
}

void TestShellList::showsExistingFolderWithTrailingSeparator()
{
    m_dir->createDir(u"share"_s);
    ShellList list;
    list.showFolder(m_dir->path() + u"/share/"_s);
    // The trailing separator of the given path is dropped from what folder() reports.
    QCOMPARE(list.folder(), m_dir->path() + u"/share"_s);
}

void TestShellList::listing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("shown");
    // Folders come ahead of files whatever their names, so "z" is shown before "a.txt".
    QTest::newRow("folders first")
        << QStringList{u"a.txt"_s} << QStringList{u"z"_s} << QStringList{u"z"_s, u"a.txt"_s};
    // Letters compare without regard to case, so "Alpha" sorts before "beta", and "A.txt" before
    // "b.txt" before "C.txt".
    QTest::newRow("case-insensitive")
        << QStringList{u"b.txt"_s, u"A.txt"_s, u"C.txt"_s} << QStringList{u"beta"_s, u"Alpha"_s}
        << QStringList{u"Alpha"_s, u"beta"_s, u"A.txt"_s, u"b.txt"_s, u"C.txt"_s};
    // Digit runs compare by their numeric value, so 1 < 2 < 10. A plain string compare would put
    // "10" before "2".
    QTest::newRow("numbers in natural order")
        << QStringList{u"第10课.txt"_s, u"第2课.txt"_s, u"第1课.txt"_s} << QStringList{}
        << QStringList{u"第1课.txt"_s, u"第2课.txt"_s, u"第10课.txt"_s};
    // Names starting with a dot are left out, whether they are files or folders.
    QTest::newRow("dot-files hidden")
        << QStringList{u".bashrc"_s, u"note.txt"_s, u".hidden-notes"_s}
        << QStringList{u".cache"_s, u"sub"_s} << QStringList{u"sub"_s, u"note.txt"_s};
    // An empty folder yields no rows at all, with no entry for going up.
    QTest::newRow("empty folder: no parent entry")
        << QStringList{} << QStringList{} << QStringList{};
}

void TestShellList::listing()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, shown);
    const QString share = m_dir->createDir(u"share"_s);
    for (const QString& name : files)
        m_dir->createFile(u"share/"_s + name);
    for (const QString& name : folders)
        m_dir->createDir(u"share/"_s + name);
    open(share);
    // The comparison is exact, so it checks both which names are shown and their order.
    QCOMPARE(shownNames(), shown);
}

void TestShellList::iconsReflowOnResize()
{
    const QString share = m_dir->createDir(u"share"_s);
    // Twelve items, enough to fill more than one row once the window is half as wide.
    for (int i = 1; i <= 12; ++i)
        m_dir->createFile(u"share/第%1课.txt"_s.arg(i));
    open(share);
    // Counts the distinct top edges of item rects, which is the number of visual rows the icons
    // occupy.
    const auto rows = [this] {
        QSet<int> tops;
        for (int row = 0; row < m_view->model()->rowCount(); ++row)
            tops << m_view->visualRect(m_view->model()->index(row, 0)).top();
        return tops.size();
    };
    const int wide = rows();
    m_list->resize(m_list->width() / 2, m_list->height());
    // QTRY is used because the items are relaid out only after the resize has been processed.
    QTRY_VERIFY(rows() > wide);
    m_list->resize(m_list->width() * 2, m_list->height());
    // Restoring the original width must give the original row count back.
    QTRY_COMPARE(rows(), wide);
}

void TestShellList::dragOutCarriesFiles()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/a.txt"_s);
    m_dir->createFile(u"share/b.txt"_s);
    open(share);
    // Ctrl+A selects both files, and the selection is what gets packaged below.
    key(Qt::Key_A, Qt::ControlModifier);
    // What a drag out of the list offers other programs.
    const std::unique_ptr<QMimeData> data(
        m_view->model()->mimeData(m_view->selectionModel()->selectedIndexes()));
    QCOMPARE(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(share + u"/a.txt"_s),
                                        QUrl::fromLocalFile(share + u"/b.txt"_s)}));
    // The GNOME data starts with the verb "copy", so a receiving program keeps the originals.
    QVERIFY(data->data(gnomeFormat).startsWith("copy\n"));
    QVERIFY(m_view->model()->supportedDragActions().testFlag(Qt::CopyAction));
}

void TestShellList::hiddenListFileIsHonoured()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/keep.txt"_s);
    m_dir->createFile(u"share/secret.txt"_s);
    // .hidden lists names to leave out, one per line. The .hidden file itself is also left out
    // because it starts with a dot.
    m_dir->createFile(u"share/.hidden"_s, "secret.txt\n");
    open(share);
    QCOMPARE(shownNames(), QStringList{u"keep.txt"_s});
}

void TestShellList::enterOpensFolderAndBackspaceGoesUp()
{
    const QString share = m_dir->createDir(u"share"_s);
    // Creating a file under share/lesson also creates lesson as a folder, which the test clicks
    // below.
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
    // Neither opening a folder with Return nor going up with Backspace goes through the file
    // opener.
    QVERIFY(m_opened.isEmpty());
}

void TestShellList::backspaceHasNoLimit()
{
    const QString share = m_dir->createDir(u"share"_s);
    open(share);
    key(Qt::Key_Backspace);
    QCOMPARE(m_list->folder(), m_dir->path());
    // After going up, the folder that was left is selected, just as it is one level deeper.
    QCOMPARE(m_list->selectedPaths(), QStringList{share});
    // Climbs until the root is reached. The 64-step bound keeps the test finite if Backspace ever
    // stops changing the folder.
    for (int i = 0; i < 64 && m_list->folder() != u"/"_s; ++i)
        key(Qt::Key_Backspace);
    QCOMPARE(m_list->folder(), u"/"_s);
    key(Qt::Key_Backspace); // at the top: nothing happens
    QCOMPARE(m_list->folder(), u"/"_s);
}

void TestShellList::openItem_data()
{
    QTest::addColumn<QString>("name");
    // The path is given relative to the test folder and turned into an absolute path with
    // m_dir->at in openItem.
    QTest::addColumn<QString>("folderAfter"); // relative to the test folder
    QTest::addColumn<bool>("runsProgram");
    QTest::newRow("file runs its program") << u"讲义.pdf"_s << u"share"_s << true;
    QTest::newRow("folder opens") << u"lesson"_s << u"share/lesson"_s << false;
    // The link is relative (../elsewhere/words) and is resolved from share. Opening it shows the
    // target folder, not a path through the link.
    QTest::newRow("link to a folder opens its target")
        << u"link to words"_s << u"elsewhere/words"_s << false;
    // The path passed to the opener is the link's own path under share, not the path of the file
    // it points to.
    QTest::newRow("link to a file runs its program") << u"link to pdf"_s << u"share"_s << true;
}

void TestShellList::openItem()
{
    QFETCH(QString, name);
    QFETCH(QString, folderAfter);
    QFETCH(bool, runsProgram);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/讲义.pdf"_s);
    m_dir->createDir(u"share/lesson"_s);
    m_dir->createFile(u"elsewhere/words/一.txt"_s);
    QVERIFY(QFile::link(u"../elsewhere/words"_s, share + u"/link to words"_s));
    QVERIFY(QFile::link(u"讲义.pdf"_s, share + u"/link to pdf"_s));
    open(share);

    click(name);
    // The keypad Enter key, with KeypadModifier, as opposed to the main Return key used in the
    // other tests.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_list->folder(), m_dir->at(folderAfter));
    // A file adds exactly one opened path, and a folder or a folder link adds none.
    QCOMPARE(m_opened, runsProgram ? QStringList{share + u'/' + name} : QStringList{});
}

void TestShellList::doubleClickOpensFolder()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/lesson/一.txt"_s);
    m_dir->createFile(u"share/notes.txt"_s);
    open(share);

    const QPoint at = m_view->visualRect(indexOf(u"notes.txt"_s)).center();
    // A single click comes before the double-click, just as a user's first press would select the
    // item.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_opened, QStringList{share + u"/notes.txt"_s});

    const QPoint folderAt = m_view->visualRect(indexOf(u"lesson"_s)).center();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, folderAt);
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, folderAt);
    QCOMPARE(m_list->folder(), share + u"/lesson"_s);
}

void TestShellList::altEnterShowsProperties()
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
    // Contents counts the entries inside the folder: two files give "2 items".
    QCOMPARE(dialog->value(u"Contents"_s), u"2 items"_s);
    // Location is the folder that holds the item, not the item's own path.
    QCOMPARE(dialog->value(u"Location"_s), share);
    QCOMPARE(m_list->folder(), share); // Alt+Enter does not open the folder
    dialog->close();
}

void TestShellList::properties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::newRow("file type") << u"讲义.pdf"_s << u"Type"_s << u"PDF document"_s;
    // The file is written with "%PDF-", which is five bytes.
    QTest::newRow("file size") << u"讲义.pdf"_s << u"Size"_s << u"5 bytes (5 bytes)"_s;
    // %1 is filled with the share folder in properties, because the link points to the absolute
    // path of the PDF.
    QTest::newRow("link target") << u"link"_s << u"Link to"_s << u"%1/讲义.pdf"_s;
    // Matches the owner-only read and write permissions set in properties.
    QTest::newRow("permissions") << u"讲义.pdf"_s << u"Permissions"_s << u"rw-------"_s;
    QTest::newRow("empty folder") << u"empty"_s << u"Contents"_s << u"0 items"_s;
}

void TestShellList::properties()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, value);
    const QString share = m_dir->createDir(u"share"_s);
    const QString pdf = m_dir->createFile(u"share/讲义.pdf"_s, "%PDF-");
    // The PDF is given owner read and write only, which the permissions row expects.
    QVERIFY(QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(pdf, share + u"/link"_s));
    m_dir->createDir(u"share/empty"_s);
    open(share);
    click(name);
    key(Qt::Key_Return, Qt::AltModifier);
    PropertiesDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_list->findChild<PropertiesDialog*>()) && dialog->isVisible());
    // The match is on the start of the value, so trailing text is allowed. Rows without %1 pass
    // through arg unchanged, and Qt logs a warning about the missing placeholder.
    QVERIFY2(dialog->value(label).startsWith(value.arg(share)), qPrintable(dialog->value(label)));
    dialog->close();
}

void TestShellList::contextMenu_data()
{
    QTest::addColumn<bool>("onItem");
    QTest::newRow("on an item") << true;
    QTest::newRow("on empty space") << false;
}

void TestShellList::contextMenu()
{
    QFETCH(bool, onItem);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s);
    open(share);

    // Off an item, the point is 10 px in from the bottom-right corner of the viewport, where no
    // item lies when there is only one.
    const QPoint at =
        onItem ? m_view->visualRect(indexOf(u"notes.txt"_s)).center()
               : QPoint(m_view->viewport()->width() - 10, m_view->viewport()->height() - 10);
    rightClick(at);
    if (!onItem) {
        // Give a wrong menu its chance to appear.
        QTest::qWait(200);
        QVERIFY(!QApplication::activePopupWidget());
        return;
    }
    QMenu* menu = nullptr;
    // The menu is waited for, because it pops up only after the click has been processed.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Separators are skipped, and the remaining texts are compared in menu order.
        if (!action->isSeparator())
            texts << action->text().remove(u'&');
    }
    QCOMPARE(texts, (QStringList{u"Open"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Rename"_s,
                                 u"Move to Trash"_s, u"Properties"_s}));
    // The right-clicked item is the selection; nothing is on the clipboard to paste.
    QCOMPARE(m_list->selectedPaths(), QStringList{share + u"/notes.txt"_s});
    QVERIFY(!actionNamed(menu, u"Paste"_s)->isEnabled());
    menu->close();
    // Waits for the popup to close, so the next row does not start with a menu still open.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestShellList::contextMenuPasteIntoFolderItem()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s, "笔记");
    m_dir->createDir(u"share/lesson"_s);
    open(share);
    click(u"notes.txt"_s);
    // Copies notes.txt, which enables Paste in the menu opened on the folder item.
    key(Qt::Key_C, Qt::ControlModifier);

    rightClick(m_view->visualRect(indexOf(u"lesson"_s)).center());
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    QAction* paste = actionNamed(menu, u"Paste"_s);
    QVERIFY(paste && paste->isEnabled());
    // Triggering Paste from a menu opened on a folder item pastes into that folder rather than
    // into the shown folder. Because it was a copy, the original stays where it was.
    paste->trigger();
    menu->close();
    QCOMPARE(m_dir->read(u"share/lesson/notes.txt"_s), QByteArray("笔记"));
    QVERIFY(QFile::exists(share + u"/notes.txt"_s));
}

void TestShellList::contextMenuActions_data()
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

void TestShellList::contextMenuActions()
{
    QFETCH(int, accelerator);
    QFETCH(QString, effect);
    const QString share = m_dir->createDir(u"share"_s);
    const QString notes = m_dir->createFile(u"share/notes.txt"_s);
    open(share);
    // The trash question is answered with no, so the Move to Trash row asks but leaves the file.
    // That is why every row ends with the file still present.
    m_prompts->confirm = false;

    rightClick(m_view->visualRect(indexOf(u"notes.txt"_s)).center());
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    // The accelerator key is sent to the menu itself, which both triggers the action and closes
    // the menu.
    QTest::keyClick(menu, Qt::Key(accelerator));
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // Every visible effect is collected, so the exact comparison also catches a key that did two
    // things or nothing.
    QStringList seen;
    if (!m_opened.isEmpty())
        seen << u"opened"_s;
    // The clipboard holds exactly the notes file's URL only after Copy. It was cleared in init.
    if (QApplication::clipboard()->mimeData()->urls() == QList<QUrl>{QUrl::fromLocalFile(notes)})
        seen << u"copied"_s;
    // A line editor inside the viewport means an in-place rename has started.
    if (m_view->viewport()->findChild<QLineEdit*>())
        seen << u"editing"_s;
    if (m_prompts->confirmations == QStringList{notes})
        seen << u"asked to trash"_s;
    // Any properties dialog is closed here, so it does not stay open after the row.
    if (auto* dialog = m_list->findChild<PropertiesDialog*>()) {
        seen << u"properties"_s;
        dialog->close();
    }
    QCOMPARE(seen, QStringList{effect});
    QVERIFY(QFile::exists(notes));
}

void TestShellList::contextMenuKeepsMultipleSelection()
{
    const QString share = m_dir->createDir(u"share"_s);
    for (const QString& name : {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s})
        m_dir->createFile(u"share/"_s + name);
    open(share);
    click(u"a.txt"_s);
    // A Ctrl-click adds b.txt, so a.txt and b.txt are both selected.
    click(u"b.txt"_s, Qt::ControlModifier);

    // Inside the selection the menu is for all of it; outside, the item becomes the selection.
    for (const auto& [name, selected] :
         {std::pair{u"b.txt"_s, QStringList{share + u"/a.txt"_s, share + u"/b.txt"_s}},
          std::pair{u"c.txt"_s, QStringList{share + u"/c.txt"_s}}}) {
        // The first pass right-clicks b.txt, inside the selection, and both stay selected. The
        // second pass right-clicks c.txt, outside it, and the selection becomes c.txt alone.
        rightClick(m_view->visualRect(indexOf(name)).center());
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(m_list->selectedPaths(), selected);
        // Rename takes one item only.
        QCOMPARE(actionNamed(menu, u"Rename"_s)->isEnabled(), selected.size() == 1);
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
}

void TestShellList::renameWithF2_data()
{
    QTest::addColumn<QString>("name");
    // The part of the name the editor selects at the start, which the typed text replaces.
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("typed");
    // The expected names afterwards, on disk and in the list alike.
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("fails");
    QTest::newRow("stem selected, extension kept")
        << u"notes.txt"_s << u"notes"_s << u"笔记"_s << QStringList{u"other.txt"_s, u"笔记.txt"_s}
        << false;
    // Only the part before the first dot is selected, so both ".tar" and ".gz" are kept:
    // "words.tar.gz" becomes "单词.tar.gz".
    QTest::newRow("double extension")
        << u"words.tar.gz"_s << u"words"_s << u"单词"_s
        << QStringList{u"notes.txt"_s, u"other.txt"_s, u"单词.tar.gz"_s} << false;
    // Typing "other" gives "other.txt", which already exists. The rename is refused and reported
    // as a failure.
    QTest::newRow("existing name is refused")
        << u"notes.txt"_s << u"notes"_s << u"other"_s << QStringList{u"notes.txt"_s, u"other.txt"_s}
        << true;
}

void TestShellList::renameWithF2()
{
    QFETCH(QString, name);
    QFETCH(QString, preselected);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    QFETCH(bool, fails);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/"_s + name, "content");
    m_dir->createFile(u"share/other.txt"_s, "other");
    // notes.txt always exists, so the conflict row has a name to clash with. In the other rows it
    // becomes the third name.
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
    // The committed text replaces the selection, so "notes" becomes "笔记" and ".txt" is kept.
    QApplication::sendEvent(editor, &commit);
    QTest::keyClick(editor, Qt::Key_Return);

    // The rename runs once the editor has committed.
    QTRY_VERIFY(!m_prompts->failures.isEmpty() || !m_dir->names(u"share"_s).contains(name));
    QCOMPARE(m_dir->names(u"share"_s), after);
    QCOMPARE(shownNames(), after);
    QCOMPARE(m_prompts->failures.size(), fails ? 1 : 0);
    if (fails) {
        QVERIFY2(m_prompts->failures.first().contains(u"already exists"_s),
                 qPrintable(m_prompts->failures.first()));
        // The refused rename left the existing other.txt and its contents untouched.
        QCOMPARE(m_dir->read(u"share/other.txt"_s), QByteArray("other"));
    }
}

void TestShellList::renameCancelledWithEscape()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s);
    open(share);
    click(u"notes.txt"_s);
    key(Qt::Key_F2);
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = m_view->viewport()->findChild<QLineEdit*>()) && editor->hasFocus());
    // The typed text replaces the preselected stem, so Escape has something to throw away.
    QTest::keyClicks(editor, u"other"_s);
    QTest::keyClick(editor, Qt::Key_Escape);
    // After Escape the editor is gone, no rename took place and no failure was reported.
    QTRY_VERIFY(!m_view->viewport()->findChild<QLineEdit*>());
    QCOMPARE(m_dir->names(u"share"_s), QStringList{u"notes.txt"_s});
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellList::renameSurvivesLiveUpdateOfTheItem()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s, "short");
    open(share);
    // The FolderModel is the view's model, and its dataChanged signal is spied on below.
    auto* model = qobject_cast<FolderModel*>(m_view->model());
    click(u"notes.txt"_s);
    key(Qt::Key_F2);
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = m_view->viewport()->findChild<QLineEdit*>()) && editor->hasFocus());
    QTest::keyClicks(editor, u"lesson"_s);

    // Another program rewrites the file meanwhile; the list takes the change in.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    m_dir->createFile(u"share/notes.txt"_s, "much longer now");
    // A new file in the same folder changes the folder's rows while the rename editor is open.
    m_dir->createFile(u"share/other.txt"_s);
    // A long timeout, because the file watcher's changes may reach the model late.
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 10000);
    // The text typed earlier is still in the editor, with ".txt" kept, so the live update did not
    // reset the edit.
    QCOMPARE(editor->text(), u"lesson.txt"_s);

    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(m_dir->names(u"share"_s), (QStringList{u"lesson.txt"_s, u"other.txt"_s}));
    // The renamed file carries the rewritten contents, so the rename moved the file as it is on
    // disk now.
    QCOMPARE(m_dir->read(u"share/lesson.txt"_s), QByteArray("much longer now"));
}

void TestShellList::selectAllAndCopyPutsBothFormats()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/b 笔记.txt"_s);
    m_dir->createFile(u"share/a.pdf"_s);
    open(share);

    click(u"a.pdf"_s);
    key(Qt::Key_A, Qt::ControlModifier);
    const QStringList all{share + u"/a.pdf"_s, share + u"/b 笔记.txt"_s};
    // Both paths are listed in the order the list shows them.
    QCOMPARE(m_list->selectedPaths(), all);
    key(Qt::Key_C, Qt::ControlModifier);

    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QList<QUrl> urls{QUrl::fromLocalFile(all[0]), QUrl::fromLocalFile(all[1])};
    QCOMPARE(data->urls(), urls);
    QVERIFY(data->hasFormat(u"text/uri-list"_s));
    // The GNOME data is "copy", then each URL, separated by newlines with no trailing newline.
    // toEncoded percent-encodes the space and the Chinese characters.
    QCOMPARE(data->data(gnomeFormat), "copy\n" + urls[0].toEncoded() + '\n' + urls[1].toEncoded());

    // Pasting into a folder of its own makes copies; the originals stay.
    const QString target = m_dir->createDir(u"target"_s);
    // showFolder is called directly, and the focused view keeps receiving the keys.
    m_list->showFolder(target);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_dir->names(u"target"_s), (QStringList{u"a.pdf"_s, u"b 笔记.txt"_s}));
    QCOMPARE(m_dir->names(u"share"_s), (QStringList{u"a.pdf"_s, u"b 笔记.txt"_s}));
    // After a paste, the pasted copies in the target become the selection.
    QCOMPARE(m_list->selectedPaths(),
             (QStringList{target + u"/a.pdf"_s, target + u"/b 笔记.txt"_s}));

    // Pasting where they came from keeps both without asking.
    m_list->showFolder(share);
    key(Qt::Key_V, Qt::ControlModifier);
    // Copies into the folder they came from get " (2)" before the extension. For example, "a.pdf"
    // becomes "a (2).pdf" and "b 笔记.txt" becomes "b 笔记 (2).txt", and no conflict is raised.
    QCOMPARE(m_dir->names(u"share"_s),
             (QStringList{u"a (2).pdf"_s, u"a.pdf"_s, u"b 笔记 (2).txt"_s, u"b 笔记.txt"_s}));
    QVERIFY(m_prompts->conflicts.isEmpty());

    // Pasting into the target again meets the names there and asks for each.
    m_prompts->answer = ShellPrompts::ConflictChoice::Skip;
    m_list->showFolder(target);
    key(Qt::Key_V, Qt::ControlModifier);
    // One conflict is recorded per clashing name, in the order the items are pasted. With Skip,
    // target stays as it was.
    QCOMPARE(m_prompts->conflicts, (QStringList{u"a.pdf"_s, u"b 笔记.txt"_s}));
    QCOMPARE(m_dir->names(u"target"_s), (QStringList{u"a.pdf"_s, u"b 笔记.txt"_s}));
}

void TestShellList::cutPutsCutVerbAndKeepsSourceUntilPasted()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s, "笔记");
    m_dir->createDir(u"share/lesson"_s);
    open(share);

    click(u"notes.txt"_s);
    key(Qt::Key_X, Qt::ControlModifier);
    const QByteArray url = QUrl::fromLocalFile(share + u"/notes.txt"_s).toEncoded();
    // Cutting puts the verb "cut" in the GNOME data, followed by the single URL.
    QCOMPARE(QApplication::clipboard()->mimeData()->data(gnomeFormat), "cut\n" + url);
    // A cut only marks the file. It stays on disk and in the list until a paste moves it.
    QVERIFY(QFile::exists(share + u"/notes.txt"_s));
    QCOMPARE(shownNames(), (QStringList{u"lesson"_s, u"notes.txt"_s}));

    click(u"lesson"_s);
    key(Qt::Key_Return);
    // Return opens lesson, and the paste moves the cut file into it.
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_dir->names(u"share/lesson"_s), QStringList{u"notes.txt"_s});
    QCOMPARE(m_dir->read(u"share/lesson/notes.txt"_s), QByteArray("笔记"));
    QVERIFY(!QFile::exists(share + u"/notes.txt"_s));
    // What was cut is gone: a second paste has nothing to do and reports nothing.
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_dir->names(u"share/lesson"_s), QStringList{u"notes.txt"_s});
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellList::pasteFromOtherProgram_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("sourceStays");
    // Plain URLs without any verb are treated as a copy.
    QTest::newRow("uri-list only") << u"text/uri-list"_s << QString() << true;
    QTest::newRow("GNOME copy") << gnomeFormat << u"copy"_s << true;
    QTest::newRow("GNOME cut") << gnomeFormat << u"cut"_s << false;
    // This program marks a cut with a separate format whose content is "1", next to the URL list.
    QTest::newRow("KDE cut") << u"application/x-kde-cutselection"_s << u"1"_s << false;
}

void TestShellList::pasteFromOtherProgram()
{
    QFETCH(QString, format);
    QFETCH(QString, verb);
    QFETCH(bool, sourceStays);
    const QString share = m_dir->createDir(u"share"_s);
    const QString source = m_dir->createFile(u"desktop/课文 1.txt"_s, "안녕하세요");
    open(share);

    // setMimeData passes ownership of the data to the clipboard.
    auto* data = new QMimeData;
    const QUrl url = QUrl::fromLocalFile(source);
    if (format == gnomeFormat) {
        // In the GNOME format the URL is carried inside the data itself, after the verb. The other
        // formats carry it through setUrls, plus an optional marker.
        data->setData(format, verb.toUtf8() + '\n' + url.toEncoded());
    } else {
        data->setUrls({url});
        if (!verb.isEmpty())
            data->setData(format, verb.toUtf8());
    }
    QApplication::clipboard()->setMimeData(data);

    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_dir->read(u"share/课文 1.txt"_s), QByteArray("안녕하세요"));
    QCOMPARE(shownNames(), QStringList{u"课文 1.txt"_s});
    // A cut moves the file, so its source is gone. A copy leaves the source in place.
    QCOMPARE(QFile::exists(source), sourceStays);
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellList::nameConflictThroughDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QByteArray>("content"); // of "notes.txt" afterwards
    QTest::newRow("replace") << u"Replace"_s << QStringList{u"notes.txt"_s}
                             << QByteArray("incoming");
    QTest::newRow("skip") << u"Skip"_s << QStringList{u"notes.txt"_s} << QByteArray("existing");
    QTest::newRow("keep both") << u"Keep Both"_s << QStringList{u"notes (2).txt"_s, u"notes.txt"_s}
                               << QByteArray("existing");
    // Cancel leaves everything as it was, just like Skip.
    QTest::newRow("cancel") << u"Cancel"_s << QStringList{u"notes.txt"_s} << QByteArray("existing");
}

void TestShellList::nameConflictThroughDialog()
{
    QFETCH(QString, button);
    QFETCH(QStringList, after);
    QFETCH(QByteArray, content);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/notes.txt"_s, "existing");
    const QString incoming = m_dir->createFile(u"desktop/notes.txt"_s, "incoming");
    open(share);
    // The fake prompts are replaced by the real dialogs, so the conflict question is a
    // QMessageBox, and answerMessageBox presses its button.
    m_list->setPrompts(std::make_unique<DialogPrompts>(m_list.get()));

    auto* data = new QMimeData;
    data->setData(gnomeFormat, "cut\n" + QUrl::fromLocalFile(incoming).toEncoded());
    QApplication::clipboard()->setMimeData(data);
    QString asked;
    // The answerer is started before the paste, because the paste blocks inside the box's modal
    // loop until a button is clicked.
    answerMessageBox(button, &asked);
    key(Qt::Key_V, Qt::ControlModifier);

    // The question quotes the file name and the destination folder in curly quotation marks.
    QCOMPARE(asked, u"“notes.txt” already exists in “%1”."_s.arg(share));
    QCOMPARE(m_dir->names(u"share"_s), after);
    // QTRY is used, because the list may show the new names only after its changes arrive.
    QTRY_COMPARE(shownNames(), after);
    QCOMPARE(m_dir->read(u"share/notes.txt"_s), content);
    // A cut leaves its place only when it arrived.
    const bool arrived = button == u"Replace"_s || button == u"Keep Both"_s;
    QCOMPARE(QFile::exists(incoming), !arrived);
    if (button == u"Keep Both"_s)
        QCOMPARE(m_dir->read(u"share/notes (2).txt"_s), QByteArray("incoming"));
}

void TestShellList::folderIntoItselfIsRefused()
{
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/lesson/一.txt"_s, "1");
    open(share);

    // A folder pasted into itself is refused the same way after a cut and after a copy.
    for (const auto cutOrCopy : {Qt::Key_X, Qt::Key_C}) {
        m_prompts->failures.clear();
        // Each pass goes back to share first, because the previous pass ended inside lesson.
        m_list->showFolder(share);
        click(u"lesson"_s);
        key(cutOrCopy, Qt::ControlModifier);
        key(Qt::Key_Return);
        QCOMPARE(m_list->folder(), share + u"/lesson"_s);
        // lesson is the shown folder here, so this paste targets lesson itself.
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_prompts->failures.size(), 1);
        QVERIFY2(m_prompts->failures.first().contains(u"into itself"_s),
                 qPrintable(m_prompts->failures.first()));
        // The failure message names the folder that was refused.
        QVERIFY2(m_prompts->failures.first().contains(share + u"/lesson"_s),
                 qPrintable(m_prompts->failures.first()));
        // Neither the folder nor its contents were copied or moved.
        QCOMPARE(m_dir->names(u"share/lesson"_s), QStringList{u"一.txt"_s});
        QCOMPARE(m_dir->names(u"share"_s), QStringList{u"lesson"_s});
    }
}

void TestShellList::deleteMovesToTrash_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

void TestShellList::deleteMovesToTrash()
{
    QFETCH(bool, confirm);
    // A data folder that does not exist yet: the trash must still be the real one.
    const QString data = m_dir->at(u"home/.local/share"_s);
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    // The scope guard puts the old data home back on every way out of the test, including a failed
    // check that returns early.
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", oldData); });
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/a.txt"_s, "a");
    m_dir->createFile(u"share/lesson/b.txt"_s, "b");
    m_dir->createFile(u"share/keep.txt"_s);
    open(share);
    m_prompts->confirm = confirm;

    click(u"lesson"_s);
    // lesson is clicked, then a.txt is Ctrl-clicked, so both are selected and keep.txt is not.
    click(u"a.txt"_s, Qt::ControlModifier);
    key(Qt::Key_Delete);

    // The prompt was shown for both selected items, with lesson first.
    QCOMPARE(m_prompts->confirmations, (QStringList{share + u"/lesson"_s, share + u"/a.txt"_s}));
    const QStringList remaining =
        confirm ? QStringList{u"keep.txt"_s} : QStringList{u"a.txt"_s, u"keep.txt"_s, u"lesson"_s};
    QCOMPARE(m_dir->names(u"share"_s), remaining);
    // QTRY is used, because rows leave the view only after the watcher reports the removal.
    QTRY_COMPARE(shownNames().size(), remaining.size());
    if (confirm) {
        // Trashed items sit under Trash/files in the data home, even though that data folder did
        // not exist before the delete.
        QCOMPARE(QDir(data + u"/Trash/files"_s)
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries, QDir::Name),
                 (QStringList{u"a.txt"_s, u"lesson"_s}));
        // The folder was trashed together with its contents.
        QFile kept(data + u"/Trash/files/lesson/b.txt"_s);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("b"));
    }
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellList::refreshWithF5()
{
    const QString share = m_dir->createDir(u"share"_s);
    open(share);
    m_dir->createFile(u"share/new.txt"_s);
    key(Qt::Key_F5);
    // At once, without waiting for the gathered changes.
    QCOMPARE(shownNames(), QStringList{u"new.txt"_s});
}

void TestShellList::liveUpdates()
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
    // The file is removed right after the other file is created, so both changes are pending
    // together.
    QVERIFY(QFile::remove(share + u"/old.txt"_s));

    // The removal shows at once, while the addition still waits.
    QTRY_VERIFY_WITH_TIMEOUT(!shownNames().contains(u"old.txt"_s), 2000);
    QVERIFY(!shownNames().contains(u"new.txt"_s));
    QVERIFY(model->hasPendingChanges());
    // The addition comes after the coalescing delay, not before.
    QTRY_COMPARE_WITH_TIMEOUT(shownNames(), QStringList{u"new.txt"_s}, 10000);
    // Requires at least 90% of FolderModel::CoalesceMs to have passed, which leaves some slack for
    // timer jitter. A delay of 1000 ms would need at least 900 ms.
    QVERIFY2(clock.elapsed() >= FolderModel::CoalesceMs * 9 / 10,
             qPrintable(QString::number(clock.elapsed())));
}

void TestShellList::shownFolderVanishes()
{
    m_dir->createFile(u"share/lesson/一.txt"_s);
    open(m_dir->at(u"share/lesson"_s));
    // Both the shown folder and its parent share are removed.
    QVERIFY(QDir(m_dir->at(u"share"_s)).removeRecursively());
    // The list falls back to the nearest folder that still exists, here the test folder, within
    // five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(m_list->folder(), m_dir->path(), 5000);
}

void TestShellList::drop_data()
{
    QTest::addColumn<bool>("fromList"); // the drag started in a shell list
    QTest::addColumn<QString>("onto");  // item under the drop; empty for free space
    QTest::addColumn<QStringList>("share");
    QTest::addColumn<QStringList>("lesson");
    QTest::addColumn<bool>("sourceStays");
    // Rows give where the drop lands, and what should then be in share and in share/lesson.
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
    // A list's own items dropped on free space in its shown folder change nothing.
    QTest::newRow("from the list onto free space is no drop")
        << true << QString() << QStringList{u"lesson"_s, u"notes.txt"_s} << QStringList{} << true;
}

void TestShellList::drop()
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
    // SourceFormat marks the drag as started in a shell list and carries the folder it came from.
    if (fromList)
        data.setData(FolderModel::SourceFormat, m_dir->at(u"other"_s).toUtf8());
    const QPoint at =
        onto.isEmpty() ? QPoint(m_view->viewport()->width() - 10, m_view->viewport()->height() - 10)
                       : m_view->visualRect(indexOf(onto)).center();
    // The enter event must be accepted, because in a real drag a refused enter keeps the drop from
    // ever being delivered.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    // QDropEvent takes the position as a QPointF.
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &drop);

    QCOMPARE(m_dir->names(u"share"_s), share);
    QCOMPARE(m_dir->names(u"share/lesson"_s), lesson);
    QCOMPARE(QFile::exists(source), sourceStays);
    QStringList listed = shownNames();
    // The shown order puts folders first, so it is sorted before being compared with the expected
    // names.
    listed.sort();
    QCOMPARE(listed, share);
    // The sender is never told to remove anything itself.
    if (drop.isAccepted())
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    // No row reports a failure, including the row where nothing is dropped.
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellList::fileTypeIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::newRow("folder") << u"课件"_s << u"folder"_s;
    QTest::newRow("text") << u"笔记.txt"_s << u"text-x-generic"_s;
    QTest::newRow("pdf") << u"讲义.pdf"_s << u"x-office-document"_s;
    QTest::newRow("doc") << u"作业.doc"_s << u"x-office-document"_s;
    QTest::newRow("jpeg") << u"首尔.jpg"_s << u"image-x-generic"_s;
    QTest::newRow("png") << u"图表.png"_s << u"image-x-generic"_s;
    QTest::newRow("mp4") << u"会话.mp4"_s << u"video-x-generic"_s;
    // A .swf file is given the generic video icon.
    QTest::newRow("flash") << u"动画.swf"_s << u"video-x-generic"_s;
    QTest::newRow("zip") << u"资料.zip"_s << u"package-x-generic"_s;
    QTest::newRow("html") << u"网页.html"_s << u"text-html"_s;
}

void TestShellList::fileTypeIcons()
{
    QFETCH(QString, name);
    QFETCH(QString, icon);
    // A name containing a dot becomes a file, and one without a dot becomes a folder.
    const QString path = name.contains(u'.') ? m_dir->createFile(name) : m_dir->createDir(name);
    FileIcons icons;
    QCOMPARE(icons.iconName(QFileInfo(path)), icon);
    // The current icon theme has this icon, so the name is more than a fallback.
    QVERIFY(QIcon::hasThemeIcon(icon));
    // A link carries the same icon with the link emblem drawn over it.
    const QString link = m_dir->at(u"link to "_s + name);
    QVERIFY(QFile::link(path, link));
    QCOMPARE(icons.iconName(QFileInfo(link)), icon);
    // Both icons are rendered at 48 px and their images compared. The emblem over the link's icon
    // must make them differ.
    QVERIFY(icons.icon(QFileInfo(link)).pixmap(48).toImage() !=
            icons.icon(QFileInfo(path)).pixmap(48).toImage());
}

// The context menu, the properties and the name-conflict question, saved when
// LUMETRA_SCREENSHOT_DIR names a folder.
void TestShellList::dialogScreenshots()
{
    // Without the environment variable the test is skipped, so regular runs write no images.
    if (qEnvironmentVariableIsEmpty("LUMETRA_SCREENSHOT_DIR"))
        QSKIP("LUMETRA_SCREENSHOT_DIR is not set");
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/韩语学习笔记.txt"_s, "안녕하세요");
    const QString incoming = m_dir->createFile(u"desktop/韩语学习笔记.txt"_s, "새 노트");
    open(share);

    rightClick(m_view->visualRect(indexOf(u"韩语学习笔记.txt"_s)).center());
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    saveScreenshot(*menu, u"shelllist-menu"_s, 200);
    menu->close();

    // Alt+Return acts on the item that the right-click selected.
    key(Qt::Key_Return, Qt::AltModifier);
    PropertiesDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_list->findChild<PropertiesDialog*>()) && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    saveScreenshot(*dialog, u"shelllist-properties"_s, 200);
    dialog->close();

    // The real dialogs are used here, so the conflict question appears on screen.
    m_list->setPrompts(std::make_unique<DialogPrompts>(m_list.get()));
    auto* data = new QMimeData;
    // Plain URLs mean a copy. The file has the same name as one in share, so the conflict question
    // is asked.
    data->setUrls({QUrl::fromLocalFile(incoming)});
    QApplication::clipboard()->setMimeData(data);
    bool saved = false;
    // The single shot fires while the paste is blocked in the box's modal loop. It saves the box
    // and then cancels it, which changes nothing on disk.
    QTimer::singleShot(300, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        saveScreenshot(*box, u"shelllist-conflict"_s, 200);
        saved = true;
        box->button(QMessageBox::Cancel)->click();
    });
    key(Qt::Key_V, Qt::ControlModifier);
    // Confirms that the box was up and captured before the paste returned.
    QVERIFY(saved);
}

// Creates the QApplication the widgets and the clipboard need, then runs every private slot.
QTEST_MAIN(TestShellList)
#include "tst_shelllist.moc"
