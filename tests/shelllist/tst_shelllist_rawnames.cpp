// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/foldermodel.h"
#include "platform/shelllist/nativepath.h"
#include "platform/shelllist/propertiesdialog.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "shelllistfixture.h"
#include "tests/support/menus.h"
#include "tests/support/screenpixels.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Names as archives made on Chinese Windows carry them: code page 936 bytes, and bytes that
// decode in no encoding at all. The last two differ only in undecodable bytes.
const QByteArray gbkName = "\xd6\xd0\xce\xc4.txt"; // 中文 in code page 936
const QByteArray badName = "bad\xff\xfe.txt";      // shown as bad��.txt
const QByteArray twinName = "bad\xff\xfd.txt";     // shown alike, another file
// The text the list shows for both badName and twinName: each byte that decodes in no encoding
// becomes one U+FFFD, so their two odd bytes give two replacement characters and the two names
// read identically.
const QString badShown = u"bad\uFFFD\uFFFD.txt"_s;

// Turns a path Qt built into the file-system bytes with QFile::encodeName, so raw names can be
// appended to it and passed to the POSIX calls below.
QByteArray bytesOf(const QString& path)
{
    return QFile::encodeName(path);
}

// Creates or truncates the file at a byte path with POSIX calls, so a name that would not survive
// a trip through QString is written exactly as given.
bool writeRaw(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Only a single write of every byte counts; a short write makes the result false, but close
    // still runs so the descriptor is released.
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

// The content, or a null array when nothing can be read at the path.
QByteArray readRaw(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    // Starting from an empty, non-null array lets an empty file read as empty while an unopenable
    // path returns null, and the two can be told apart.
    QByteArray content(""), chunk(4096, Qt::Uninitialized);
    // Reads 4096-byte chunks until read returns 0 at end of file or -1, appending only the n bytes
    // each call delivered.
    for (ssize_t n; (n = ::read(fd, chunk.data(), size_t(chunk.size()))) > 0;)
        content += chunk.left(n);
    ::close(fd);
    return content;
}

// Every name in the folder, by its bytes, sorted.
QList<QByteArray> rawNames(const QByteArray& folder)
{
    QList<QByteArray> names;
    // A folder that cannot be opened gives an empty list; the dot entries are dropped so only real
    // items are compared.
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    // readdir has no defined order. QByteArray sorts bytewise, which gives the expected lists
    // their order: "bad\xff\xfd" before "bad\xff\xfe" before "good.txt" before any name starting
    // with a byte of 0x80 or more.
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the first Path= line of a .trashinfo file, percent-decoded back to raw bytes (mid(5)
// skips the five characters of "Path="), or null when the file or the line is absent.
QByteArray recordedPath(const QByteArray& trashInfo)
{
    for (const QByteArray& line : readRaw(trashInfo).split('\n')) {
        if (line.startsWith("Path="))
            return QByteArray::fromPercentEncoding(line.mid(5));
    }
    return {};
}

} // namespace

// Names that are not valid UTF-8 are listed and every action reaches the file shown, by its
// bytes, never another whose name reads alike.
class TestShellRawNames : public ShellListFixture
{
    Q_OBJECT
private slots:
    void cleanup();
    void displayNames_data();
    void displayNames();
    void listedApartAndOpened_data();
    void listedApartAndOpened();
    void renamedWithF2();
    void retypingTheShownNameChangesNothing();
    void trashedWithDel();
    void copiedAndMovedThroughTheClipboard_data();
    void copiedAndMovedThroughTheClipboard();
    void pastedIntoAFolderThroughTheMenu();
    void draggedAndDropped_data();
    void draggedAndDropped();
    void propertiesWithAltEnter();
    void followedByLiveUpdates();

private:
    // A share folder holding the three names (content: the name's bytes) and good.txt.
    QByteArray makeShare();
    // Matches rows by exact name bytes, not shown text, so badName and twinName resolve to
    // different rows; an invalid index means no row has that name.
    QModelIndex rowOf(const QByteArray& name) const;
    void clickRaw(const QByteArray& name, Qt::KeyboardModifiers modifiers = {});
    // Byte path of the share folder, set by makeShare; tests build raw file paths from it for
    // their checks.
    QByteArray m_share;
};

void TestShellRawNames::cleanup()
{
    // QTemporaryDir cannot remove what it cannot name.
    std::error_code ignored;
    // Empties the test folder and the trash under the XDG folder through std::filesystem by bytes;
    // errors go to an ignored code so one failing entry does not stop the rest.
    for (const QString& folder : {m_dir->path(), m_xdg.path() + u"/data/Trash"_s}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(bytesOf(folder).toStdString(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
    ShellListFixture::cleanup();
}

QByteArray TestShellRawNames::makeShare()
{
    // createDir gives a QString path; it is converted once so raw names can be joined to it.
    m_share = bytesOf(m_dir->createDir(u"share"_s));
    // Each file holds its own name as content, so reading a file afterwards proves which of the
    // look-alikes an action actually reached.
    for (const QByteArray& name : {gbkName, badName, twinName})
        writeRaw(m_share + '/' + name, name);
    m_dir->createFile(u"share/good.txt"_s, "good");
    return m_share;
}

QModelIndex TestShellRawNames::rowOf(const QByteArray& name) const
{
    // Scans every row in order, taking the model as a FolderModel to get at each entry's path.
    const auto* model = qobject_cast<const FolderModel*>(m_view->model());
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->entry(model->index(row)).path().nameBytes() == name)
            return model->index(row);
    }
    return {};
}

void TestShellRawNames::clickRaw(const QByteArray& name, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex index = rowOf(name);
    // Fails with the name percent-encoded, since the raw bytes would not print legibly in the test
    // log.
    QVERIFY2(index.isValid(), name.toPercentEncoding().constData());
    // Scrolls first so visualRect lies inside the viewport and the click lands on that row.
    m_view->scrollTo(index);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, modifiers,
                      m_view->visualRect(index).center());
}

void TestShellRawNames::displayNames_data()
{
    // Each row pairs raw name bytes with the text the list must show for them.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8") << "\xe4\xb8\xad\xe6\x96\x87.txt"_ba << u"中文.txt"_s;
    // The code page 936 bytes must show the same text as the UTF-8 row above.
    QTest::newRow("code page 936") << gbkName << u"中文.txt"_s;
    // A four-byte sequence must become one character, not several replacement characters.
    QTest::newRow("GB18030 four-byte Hangul") << "\x82\x37\xcf\x35.txt"_ba << u"가.txt"_s;
    QTest::newRow("undecodable") << badName << badShown;
    // A lead byte with nothing after it must not swallow the preceding x: it shows as one U+FFFD.
    QTest::newRow("lone high byte") << "x\xa1"_ba << u"x\uFFFD"_s;
}

void TestShellRawNames::displayNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QCOMPARE(NativePath::displayName(name), shown);
    // The URL carries the bytes, and gives them back.
    const NativePath path("/tmp/" + name);
    // Encoding, parsing and encoding again must give identical bytes, so no step rewrites the
    // percent escapes of the odd bytes.
    QCOMPARE(QUrl::fromEncoded(path.url().toEncoded()).toEncoded(), path.url().toEncoded());
    // The parsed URL must also give back a NativePath equal to the original, raw bytes included.
    QCOMPARE(NativePath::fromUrl(QUrl::fromEncoded(path.url().toEncoded())), path);
}

void TestShellRawNames::listedApartAndOpened_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("code page 936") << gbkName;
    QTest::newRow("undecodable") << badName;
    QTest::newRow("its look-alike") << twinName;
}

void TestShellRawNames::listedApartAndOpened()
{
    QFETCH(QByteArray, name);
    makeShare();
    open(m_dir->at(u"share"_s));
    QList<QUrl> opened;
    // Replaces the opener so Return records the URL instead of launching a program; returning true
    // reports success and keeps failures empty.
    m_list->setFileOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });

    // The two look-alikes are two rows with identical text, listed beside good.txt and the decoded
    // code page 936 name.
    QCOMPARE(shownNames(), (QStringList{badShown, badShown, u"good.txt"_s, u"中文.txt"_s}));
    if (name == badName)
        saveScreenshot(*m_list, u"shelllist-rawnames"_s);
    clickRaw(name);
    key(Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    // The opened URL must decode to the chosen file's exact bytes, and its content must be its own
    // name, so the look-alike was not opened instead.
    QCOMPARE(NativePath::fromUrl(opened.first()).bytes(), m_share + '/' + name);
    QCOMPARE(readRaw(NativePath::fromUrl(opened.first()).bytes()), name);
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellRawNames::renamedWithF2()
{
    makeShare();
    open(m_dir->at(u"share"_s));
    clickRaw(badName);
    key(Qt::Key_F2);
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = m_view->viewport()->findChild<QLineEdit*>()) && editor->hasFocus());
    QCOMPARE(editor->text(), badShown);
    // Only the stem before the dot is preselected, replacement characters included, so typed text
    // keeps the extension.
    QCOMPARE(editor->selectedText(), u"bad\uFFFD\uFFFD"_s);
    QInputMethodEvent commit;
    // Text arrives as an input-method commit and replaces the selected stem, leaving .txt.
    commit.setCommitString(u"讲义"_s);
    QApplication::sendEvent(editor, &commit);
    QTest::keyClick(editor, Qt::Key_Return);

    // The new name is expected on disk in UTF-8.
    const QByteArray renamed = u"讲义.txt"_s.toUtf8();
    QTRY_VERIFY(rowOf(renamed).isValid());
    // Only badName left the folder: twinName and gbkName keep their bytes, and the list is in byte
    // order.
    QCOMPARE(rawNames(m_share), (QList<QByteArray>{twinName, "good.txt", gbkName, renamed}));
    // The renamed file holds badName's content, proving the rename moved that file and not its
    // twin.
    QCOMPARE(readRaw(m_share + '/' + renamed), badName);
    QCOMPARE(readRaw(m_share + '/' + twinName), twinName);
    QCOMPARE(shownNames(), (QStringList{badShown, u"good.txt"_s, u"中文.txt"_s, u"讲义.txt"_s}));
    QVERIFY(m_view->selectionModel()->isSelected(rowOf(renamed)));
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellRawNames::retypingTheShownNameChangesNothing()
{
    makeShare();
    open(m_dir->at(u"share"_s));
    clickRaw(gbkName);
    key(Qt::Key_F2);
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = m_view->viewport()->findChild<QLineEdit*>()) && editor->hasFocus());
    // Typing the name as it reads must not write it anew in UTF-8.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, u"t"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_view->viewport()->findChild<QLineEdit*>());
    // After the editor closes, a short extra wait lets any rename reach the disk before the
    // listing is read.
    QTest::qWait(50);
    // gbkName is still there under its code page 936 bytes and no UTF-8 spelling of it was added.
    QCOMPARE(rawNames(m_share), (QList<QByteArray>{twinName, badName, "good.txt", gbkName}));
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellRawNames::trashedWithDel()
{
    makeShare();
    open(m_dir->at(u"share"_s));
    clickRaw(badName);
    key(Qt::Key_Delete);

    // The confirmation shows the readable path, with U+FFFD where the odd bytes are.
    QCOMPARE(m_prompts->confirmations, QStringList{m_dir->at(u"share/"_s) + badShown});
    QCOMPARE(rawNames(m_share), (QList<QByteArray>{twinName, "good.txt", gbkName}));
    QCOMPARE(shownNames(), (QStringList{badShown, u"good.txt"_s, u"中文.txt"_s}));
    QVERIFY(rowOf(twinName).isValid());
    const QByteArray trash = bytesOf(m_xdg.path() + u"/data/Trash"_s);
    QCOMPARE(readRaw(trash + "/files/" + badName), badName);
    // The info file records the original path, which decodes back to the exact bytes of badName.
    QCOMPARE(recordedPath(trash + "/info/" + badName + ".trashinfo"), m_share + '/' + badName);
    QVERIFY(m_prompts->failures.isEmpty());

    // A second item of the same name in the trash gets a name of its own there.
    writeRaw(m_share + '/' + badName, "again");
    // F5 refreshes the list so the new file gets a row to click.
    key(Qt::Key_F5);
    clickRaw(badName);
    key(Qt::Key_Delete);
    QCOMPARE(readRaw(trash + "/files/" + badName), badName);
    // The second trashed item takes ".2" after the whole name while the first keeps its content;
    // its info file carries the same suffix.
    QCOMPARE(readRaw(trash + "/files/" + badName + ".2"), "again");
    QCOMPARE(recordedPath(trash + "/info/" + badName + ".2.trashinfo"), m_share + '/' + badName);
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellRawNames::copiedAndMovedThroughTheClipboard_data()
{
    QTest::addColumn<bool>("cut");
    QTest::newRow("copy") << false;
    QTest::newRow("cut") << true;
}

void TestShellRawNames::copiedAndMovedThroughTheClipboard()
{
    QFETCH(bool, cut);
    makeShare();
    // A folder of a non-UTF-8 name holding another, copied whole.
    const QByteArray folder = m_share + "/\xbd\xcc\xb2\xc4"; // 教材
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    QVERIFY(writeRaw(folder + "/\xff.txt", "inside"));
    m_dir->createDir(u"target"_s);
    open(m_dir->at(u"share"_s));

    clickRaw(badName);
    clickRaw("\xbd\xcc\xb2\xc4", Qt::ControlModifier);
    key(cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
    // The clipboard's uri-list must percent-encode the raw bytes of both items rather than
    // replacement characters.
    const QByteArray uris = QApplication::clipboard()->mimeData()->data(u"text/uri-list"_s);
    QVERIFY2(uris.contains("/share/%BD%CC%B2%C4\r\n") && uris.contains("/share/bad%FF%FE.txt"),
             uris.constData());

    m_list->showFolder(m_dir->at(u"target"_s));
    key(Qt::Key_V, Qt::ControlModifier);
    const QByteArray target = bytesOf(m_dir->at(u"target"_s));
    // Both items arrive by their exact bytes; 'b' (0x62) sorts before 0xbd.
    QCOMPARE(rawNames(target), (QList<QByteArray>{"bad\xff\xfe.txt", "\xbd\xcc\xb2\xc4"}));
    QCOMPARE(readRaw(target + '/' + badName), badName);
    // The folder was copied whole, including the file inside with an undecodable name.
    QCOMPARE(readRaw(target + "/\xbd\xcc\xb2\xc4/\xff.txt"), "inside");
    QCOMPARE(shownNames(), (QStringList{u"教材"_s, badShown}));
    // A cut leaves three names in the share, a copy all five.
    const QList<QByteArray> left =
        cut ? QList<QByteArray>{twinName, "good.txt", gbkName}
            : QList<QByteArray>{twinName, badName, "good.txt", "\xbd\xcc\xb2\xc4", gbkName};
    QCOMPARE(rawNames(m_share), left);
    // The twin is untouched either way.
    QCOMPARE(readRaw(m_share + '/' + twinName), twinName);

    // Pasted again beside itself, a copy takes a free name: the same bytes before " (2)".
    if (!cut) {
        m_list->showFolder(m_dir->at(u"share"_s));
        key(Qt::Key_V, Qt::ControlModifier);
        // Pasting a copy beside its source resolves the clash by inserting " (2)" before the
        // extension, keeping the stem's raw bytes.
        QCOMPARE(readRaw(m_share + "/bad\xff\xfe (2).txt"), badName);
        // A folder gets " (2)" at the end of its name, and its content is copied with it.
        QCOMPARE(readRaw(m_share + "/\xbd\xcc\xb2\xc4 (2)/\xff.txt"), "inside");
        QVERIFY(m_view->selectionModel()->isSelected(rowOf("bad\xff\xfe (2).txt")));
    }
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellRawNames::pastedIntoAFolderThroughTheMenu()
{
    makeShare();
    const QByteArray folder = m_share + "/dir\xfe";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    open(m_dir->at(u"share"_s));

    clickRaw(twinName);
    key(Qt::Key_C, Qt::ControlModifier);
    const QModelIndex folderRow = rowOf("dir\xfe");
    // The right-click is on the folder's row, so Paste puts the copy into that folder rather than
    // the one shown.
    rightClick(m_view->viewport(), m_view->visualRect(folderRow).center());
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = shownMenu()));
    actionNamed(menu, u"Paste"_s)->trigger();
    menu->close();
    QCOMPARE(rawNames(folder), QList<QByteArray>{twinName});
    QCOMPARE(readRaw(folder + '/' + twinName), twinName);

    // Open from the menu goes into the folder, whose items are listed by bytes too.
    rightClick(m_view->viewport(), m_view->visualRect(rowOf("dir\xfe")).center());
    QTRY_VERIFY((menu = shownMenu()));
    actionNamed(menu, u"Open"_s)->trigger();
    // The folder path reads with U+FFFD for its odd byte, while the listing inside still finds
    // twinName by its bytes.
    QCOMPARE(m_list->folder(), m_dir->at(u"share/dir\uFFFD"_s));
    QCOMPARE(shownNames(), QStringList{badShown});
    // Backspace returns to the parent and reselects the folder just left.
    key(Qt::Key_Backspace);
    QCOMPARE(m_list->folder(), m_dir->at(u"share"_s));
    QVERIFY(m_view->selectionModel()->isSelected(rowOf("dir\xfe")));
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellRawNames::draggedAndDropped_data()
{
    QTest::addColumn<bool>(
        "fromList"); // dragged from the list onto its folder, else from elsewhere
    QTest::newRow("within the list onto a folder moves") << true;
    QTest::newRow("from another program copies") << false;
}

void TestShellRawNames::draggedAndDropped()
{
    QFETCH(bool, fromList);
    makeShare();
    const QByteArray folder = m_share + "/dir\xfe";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    const QByteArray elsewhere = bytesOf(m_dir->createDir(u"elsewhere"_s)) + "/\xfa.txt";
    QVERIFY(writeRaw(elsewhere, "elsewhere"));
    open(m_dir->at(u"share"_s));

    // What the list gives a drag of the item, or what another program gives.
    std::unique_ptr<QMimeData> data;
    QPoint at;
    if (fromList) {
        // The model's own mime data for badName's row, as a drag out of the list would carry;
        // mimeData returns a new object owned by the caller, hence the unique_ptr.
        data.reset(m_view->model()->mimeData({rowOf(badName)}));
        at = m_view->visualRect(rowOf("dir\xfe")).center();
    } else {
        data = std::make_unique<QMimeData>();
        data->setData(u"text/uri-list"_s, NativePath(elsewhere).url().toEncoded() + "\r\n");
        // A point near the bottom-right corner of the viewport, away from the rows, so the drop
        // targets the folder shown.
        at = QPoint(m_view->viewport()->width() - 10, m_view->viewport()->height() - 10);
    }
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    // Enter and drop both offer copy and move; the checks below show the list moves within itself
    // and copies from elsewhere.
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &drop);
    QVERIFY(drop.isAccepted());

    if (fromList) {
        QCOMPARE(rawNames(folder), QList<QByteArray>{badName});
        QCOMPARE(readRaw(folder + '/' + badName), badName);
        // After the move, no row of the share has badName any more.
        QVERIFY(!rowOf(badName).isValid());
    } else {
        QCOMPARE(readRaw(m_share + "/\xfa.txt"), "elsewhere");
        // The source outside the list is still in place, so the drop copied it.
        QCOMPARE(readRaw(elsewhere), "elsewhere");
        QVERIFY(rowOf("\xfa.txt").isValid());
    }
    QCOMPARE(readRaw(m_share + '/' + twinName), twinName);
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellRawNames::propertiesWithAltEnter()
{
    makeShare();
    // Twelve bytes of content make the Size field checkable.
    QVERIFY(writeRaw(m_share + '/' + twinName, "twelve bytes"));
    open(m_dir->at(u"share"_s));
    clickRaw(twinName);
    key(Qt::Key_Return, Qt::AltModifier);
    PropertiesDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_list->findChild<PropertiesDialog*>()) && dialog->isVisible());
    QCOMPARE(dialog->value(u"Name"_s), badShown);
    QCOMPARE(dialog->value(u"Size"_s), u"12 bytes"_s);
    QCOMPARE(dialog->value(u"Type"_s), u"plain text document"_s);
    // Location is the readable path of the folder holding the item.
    QCOMPARE(dialog->value(u"Location"_s), m_dir->at(u"share"_s));
    dialog->close();
}

void TestShellRawNames::followedByLiveUpdates()
{
    makeShare();
    open(m_dir->at(u"share"_s));
    const QByteArray late = "late\xfa.txt";
    // Written directly to disk with no refresh, so the row must come from the list's live updates.
    QVERIFY(writeRaw(m_share + '/' + late, "late"));
    QTRY_VERIFY(rowOf(late).isValid());
    // The four names makeShare wrote plus the late one.
    QCOMPARE(shownNames().size(), 5);
    QVERIFY(::unlink((m_share + '/' + badName).constData()) == 0);
    QTRY_VERIFY(!rowOf(badName).isValid());
    // Unlinking badName must remove only its row: the look-alike's row stays, so updates are
    // matched by bytes.
    QVERIFY(rowOf(twinName).isValid());
    QCOMPARE(shownNames().size(), 4);
}

QTEST_MAIN(TestShellRawNames)
#include "tst_shelllist_rawnames.moc"
