// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/fileicons.h"
#include "platform/shelllist/folderlisting.h"
#include "platform/shelllist/foldermodel.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "shelllistfixture.h"
#include "tests/support/filepermissions.h"
#include "tests/support/screenpixels.h"

#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The shown folder, its order, hidden items and icons.
class TestShellListing : public ShellListFixture
{
    Q_OBJECT
private slots:
    void startsAtTopLevel();
    void missingFolderThrowsWithSystemText();
    void showsExistingFolderWithTrailingSeparator();
    void listing_data();
    void listing();
    void iconsReflowOnResize();
    void hiddenListFileIsHonoured_data();
    void hiddenListFileIsHonoured();
    void fileTypeIcons_data();
    void fileTypeIcons();
    void unreadableFolderSaysSo();
    void firstListingReadsAttributesWhenAsked_data();
    void firstListingReadsAttributesWhenAsked();
    void largeFolderSharedOutKeepsOrder();
    void largeFolderKeysReachEveryItem_data();
    void largeFolderKeysReachEveryItem();
};

// A ShellList that has never been given a folder reports the root "/".
void TestShellListing::startsAtTopLevel()
{
    const ShellList list;
    QCOMPARE(list.folder(), u"/"_s);
}

void TestShellListing::missingFolderThrowsWithSystemText()
{
    // Nothing is created under the test folder here, so this path with its trailing separator does
    // not exist and showFolder has to fail.
    const QString missing = m_dir->path() + u"/share/"_s;
    ShellList list;
    try {
        list.showFolder(missing);
        QFAIL("no exception");
    } catch (const PathNotFoundError& e) {
        // The message is the system's error text, a newline, and then the path exactly as it was
        // passed, trailing separator included.
        QCOMPARE(QString::fromUtf8(e.what()), u"No such file or directory\n"_s + missing);
    }
    // A failed showFolder leaves the list where it was, which for a new list is the root.
    QCOMPARE(list.folder(), u"/"_s);
}

void TestShellListing::showsExistingFolderWithTrailingSeparator()
{
    m_dir->createDir(u"share"_s);
    ShellList list;
    list.showFolder(m_dir->path() + u"/share/"_s);
    // The trailing separator is dropped, so folder() returns the path without it.
    QCOMPARE(list.folder(), m_dir->path() + u"/share"_s);
}

// The "files" and "folders" columns are created inside share, and "shown" gives the expected names
// in order. The rows cover five rules: folders come before files, case is ignored when sorting,
// digit runs compare as numbers, dot-names are left out, and an empty folder gets no parent row.
void TestShellListing::listing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("folders first")
        << QStringList{u"a.txt"_s} << QStringList{u"z"_s} << QStringList{u"z"_s, u"a.txt"_s};
    QTest::newRow("case-insensitive")
        << QStringList{u"b.txt"_s, u"A.txt"_s, u"C.txt"_s} << QStringList{u"beta"_s, u"Alpha"_s}
        << QStringList{u"Alpha"_s, u"beta"_s, u"A.txt"_s, u"b.txt"_s, u"C.txt"_s};
    // Digit runs compare by value, so the order is 1, 2, 10. A plain character comparison would
    // put 第10课 before 第2课, because '1' sorts before '2'.
    QTest::newRow("numbers in natural order")
        << QStringList{u"第10课.txt"_s, u"第2课.txt"_s, u"第1课.txt"_s} << QStringList{}
        << QStringList{u"第1课.txt"_s, u"第2课.txt"_s, u"第10课.txt"_s};
    QTest::newRow("dot-files hidden")
        << QStringList{u".bashrc"_s, u"note.txt"_s, u".hidden-notes"_s}
        << QStringList{u".cache"_s, u"sub"_s} << QStringList{u"sub"_s, u"note.txt"_s};
    QTest::newRow("empty folder: no parent entry")
        << QStringList{} << QStringList{} << QStringList{};
}

void TestShellListing::listing()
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
    // The whole list is compared, so the set of shown names and their order must both match.
    QCOMPARE(shownNames(), shown);
}

void TestShellListing::iconsReflowOnResize()
{
    const QString share = m_dir->createDir(u"share"_s);
    // Twelve items are enough to fill more than one row once the width is halved.
    for (int i = 1; i <= 12; ++i)
        m_dir->createFile(u"share/第%1课.txt"_s.arg(i));
    open(share);
    // This counts the distinct top edges of the item rectangles, which is the number of rows in
    // the icon layout.
    const auto rows = [this] {
        QSet<int> tops;
        for (int row = 0; row < m_view->model()->rowCount(); ++row)
            tops << m_view->visualRect(m_view->model()->index(row, 0)).top();
        return tops.size();
    };
    const int wide = rows();
    // With half the width, fewer icons fit on each row, so the row count must grow. QTRY keeps
    // polling until the layout has caught up.
    m_list->resize(m_list->width() / 2, m_list->height());
    QTRY_VERIFY(rows() > wide);
    // Restoring the width must bring the row count back to exactly its first value.
    m_list->resize(m_list->width() * 2, m_list->height());
    QTRY_COMPARE(rows(), wide);
}

void TestShellListing::hiddenListFileIsHonoured_data()
{
    QTest::addColumn<QByteArray>("hidden"); // the list's content; null: a FIFO of that name
    QTest::addColumn<QStringList>("shown");
    // secret.txt is listed in .hidden, so it disappears, while keep.txt and the byte-named file
    // stay visible.
    QTest::newRow("a name") << "secret.txt\n"_ba << QStringList{u"keep.txt"_s, u"秘密.txt"_s};
    // The listed bytes, ending in CRLF, hide the file with the same byte name while secret.txt
    // stays. This shows that entries are matched by bytes and that a trailing carriage return does
    // not stop a match.
    QTest::newRow("a name that is not UTF-8, by its bytes")
        << "\xc3\xd8\xc3\xdc.txt\r\n"_ba << QStringList{u"keep.txt"_s, u"secret.txt"_s};
    // Opening a FIFO for reading would wait for a writer, with the window frozen.
    QTest::newRow("a FIFO is no list")
        << QByteArray() << QStringList{u"keep.txt"_s, u"secret.txt"_s, u"秘密.txt"_s};
}

void TestShellListing::hiddenListFileIsHonoured()
{
    QFETCH(QByteArray, hidden);
    QFETCH(QStringList, shown);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/keep.txt"_s);
    m_dir->createFile(u"share/secret.txt"_s);
    // 秘密.txt in code page 936, removed by its bytes: the temporary folder cannot name it.
    const QByteArray gbk = QFile::encodeName(share) + "/\xc3\xd8\xc3\xdc.txt";
    // The file is made with POSIX open and close because its name exists only as bytes. If open
    // returns -1, close(-1) also fails, so the check catches either failure.
    QVERIFY(::close(::open(gbk.constData(), O_WRONLY | O_CREAT, 0600)) == 0);
    // The guard unlinks the file on any return from the test, including the early return that a
    // failed QVERIFY makes.
    const auto removeGbk = qScopeGuard([&gbk] { ::unlink(gbk.constData()); });
    // A null QByteArray selects the FIFO case. The "_ba" literals in the other rows are never
    // null, so those rows write a real list file.
    if (hidden.isNull())
        QVERIFY(::mkfifo(QFile::encodeName(share + u"/.hidden"_s).constData(), 0600) == 0);
    else
        m_dir->createFile(u"share/.hidden"_s, hidden);
    open(share);
    QCOMPARE(shownNames(), shown);
}

void TestShellListing::fileTypeIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    // The "name" column holds an item name, and "icon" holds the theme icon name it must map to.
    // pdf and doc share one icon, and swf counts as video.
    QTest::newRow("folder") << u"课件"_s << u"folder"_s;
    QTest::newRow("text") << u"笔记.txt"_s << u"text-x-generic"_s;
    QTest::newRow("pdf") << u"讲义.pdf"_s << u"x-office-document"_s;
    QTest::newRow("doc") << u"作业.doc"_s << u"x-office-document"_s;
    QTest::newRow("jpeg") << u"首尔.jpg"_s << u"image-x-generic"_s;
    QTest::newRow("png") << u"图表.png"_s << u"image-x-generic"_s;
    QTest::newRow("mp4") << u"会话.mp4"_s << u"video-x-generic"_s;
    QTest::newRow("flash") << u"动画.swf"_s << u"video-x-generic"_s;
    QTest::newRow("zip") << u"资料.zip"_s << u"package-x-generic"_s;
    QTest::newRow("html") << u"网页.html"_s << u"text-html"_s;
}

void TestShellListing::fileTypeIcons()
{
    QFETCH(QString, name);
    QFETCH(QString, icon);
    // A name with a dot becomes a file and one without becomes a folder, and only the "folder" row
    // has no dot.
    const QString path = name.contains(u'.') ? m_dir->createFile(name) : m_dir->createDir(name);
    FileIcons icons;
    QCOMPARE(icons.iconName(QFileInfo(path)), icon);
    // The theme must really provide this name, otherwise both renders below could be empty and the
    // comparison would prove nothing.
    QVERIFY(QIcon::hasThemeIcon(icon));
    // A link carries the same icon with the link emblem drawn over it.
    const QString link = m_dir->at(u"link to "_s + name);
    QVERIFY(QFile::link(path, link));
    QCOMPARE(icons.iconName(QFileInfo(link)), icon);
    // The icon name stays the same but the 48-pixel renders differ, because the link emblem
    // changes pixels.
    QVERIFY(icons.icon(QFileInfo(link)).pixmap(48).toImage() !=
            icons.icon(QFileInfo(path)).pixmap(48).toImage());
}

void TestShellListing::unreadableFolderSaysSo()
{
    const QString share = m_dir->createDir(u"share"_s);
    const QString locked = createLockedDir(u"share/locked"_s);
    // If permissions cannot be shown to stop reading, the locked folder would list normally, so
    // the test skips with the reason given.
    const PermissionsEnforced enforced;
    if (!enforced.failure().isEmpty())
        QSKIP(qPrintable(enforced.failure()));
    open(share);
    click(u"locked"_s);
    key(Qt::Key_Return);

    // The list still moves into the unreadable folder. It shows no rows and holds the error text
    // on the model instead.
    QCOMPARE(m_list->folder(), locked);
    QVERIFY(shownNames().isEmpty());
    const auto* model = qobject_cast<const FolderModel*>(m_view->model());
    QCOMPARE(model->listingError(),
             u"The contents of “%1” cannot be shown: Permission denied."_s.arg(locked));
    // This image, with the message drawn, is kept so it can be compared after the refresh.
    const QImage saying = m_view->viewport()->grab().toImage();
    saveScreenshot(*m_list, u"shelllist-unreadable"_s);

    // Readable again, and emptied: the message goes, and the same list looks empty now.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // inside.txt is the file the locked folder was created with, so removing it leaves the folder
    // empty.
    QVERIFY(QFile::remove(locked + u"/inside.txt"_s));
    // F5 lists the folder again. After that the error must be cleared and the pixels must differ,
    // because the message is no longer drawn.
    key(Qt::Key_F5);
    QVERIFY(model->listingError().isEmpty());
    QVERIFY(shownNames().isEmpty());
    QVERIFY(m_view->viewport()->grab().toImage() != saying);
}

// The first listing of a folder reads only what its order needs; whatever asks for an entry
// still gets every attribute, as a full read gives them, and the same order.
void TestShellListing::firstListingReadsAttributesWhenAsked_data()
{
    // Each row makes "a item" of one kind, next to b.txt and the folder c, so the order is checked
    // across mixed entries.
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"file", "executable", "folder", "link to folder", "link to file",
                             "dangling link", "fifo", "read-only file"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestShellListing::firstListingReadsAttributesWhenAsked()
{
    QFETCH(QString, kind);
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/b.txt"_s, "some words");
    m_dir->createDir(u"share/c"_s);
    const QString item = share + u"/a item"_s;
    if (kind == u"file"_s || kind == u"executable"_s || kind == u"read-only file"_s) {
        m_dir->createFile(u"share/a item"_s, "content");
        // The permissions are r-x for executable, rw- for file, and r-- for read-only file.
        QFile::setPermissions(item, kind == u"executable"_s ? QFile::ReadOwner | QFile::ExeOwner
                                    : kind == u"file"_s     ? QFile::ReadOwner | QFile::WriteOwner
                                                            : QFile::ReadOwner);
    } else if (kind == u"folder"_s) {
        m_dir->createDir(u"share/a item"_s);
    } else if (kind == u"fifo"_s) {
        QVERIFY(::mkfifo(QFile::encodeName(item).constData(), 0600) == 0);
    } else {
        const QString target = kind == u"link to folder"_s ? m_dir->createDir(u"elsewhere"_s)
                               : kind == u"link to file"_s ? m_dir->createFile(u"elsewhere.txt"_s)
                                                           : m_dir->at(u"nothing"_s);
        QVERIFY(QFile::link(target, item));
    }
    const NativePath folder = NativePath::fromString(share);
    const QList<FolderEntry> full = FolderListing::list(folder);
    QList<FolderEntry> quick =
        FolderListing::list(folder, nullptr, FolderListing::Detail::KindOnly);
    // Entries are compared index by index, so the count and order of both reads must agree.
    QCOMPARE(quick.size(), full.size());
    for (qsizetype i = 0; i < full.size(); ++i) {
        QCOMPARE(quick[i].path(), full[i].path());
        // Path, kind and name must already match before complete() is called. The remaining
        // attributes are checked only after it.
        QCOMPARE(quick[i].isDir(), full[i].isDir());
        QCOMPARE(quick[i].fileName(), full[i].fileName());
        quick[i].complete();
        QVERIFY(quick[i].isComplete());
        QVERIFY(quick[i].sameState(full[i]));
        QCOMPARE(quick[i].isFile(), full[i].isFile());
        QCOMPARE(quick[i].isSymLink(), full[i].isSymLink());
        QCOMPARE(quick[i].targetExists(), full[i].targetExists());
        QCOMPARE(quick[i].isExecutable(), full[i].isExecutable());
        QCOMPARE(quick[i].ownerId(), full[i].ownerId());
    }

    // The list shows it so too: what the model hands out is complete, its icon the one a full
    // read gives.
    open(share);
    const auto* model = qobject_cast<const FolderModel*>(m_view->model());
    const QModelIndex index = indexOf(u"a item"_s);
    QVERIFY(index.isValid());
    // An entry handed out by the model must already be complete, without complete() being called
    // on it.
    const FolderEntry shown = model->entry(index);
    const FolderEntry read = FolderEntry::read(NativePath::fromString(item));
    QVERIFY(shown.isComplete());
    QVERIFY(shown.sameState(read));
    QCOMPARE(shown.isExecutable(), read.isExecutable());
    FileIcons icons;
    QCOMPARE(icons.iconName(shown), icons.iconName(read));
}

// A folder large enough to be read by several threads is in the same order as one read by one.
void TestShellListing::largeFolderSharedOutKeepsOrder()
{
    const QString share = m_dir->createDir(u"share"_s);
    QList<QByteArray> names;
    // The fixed seed makes every run produce the same names.
    QRandomGenerator random(17);
    for (int i = 0; i < 2600; ++i) {
        // Numbers, case and script mixed, and names that only undecodable bytes tell apart.
        const int n = int(random.bounded(400));
        // n only ranges from 0 to 399, so "Lesson n" and note names can repeat across i. For
        // example, i=0 matches i%7, i%97 and i%13 at once, so it becomes a "Lesson n" folder whose
        // name ends in 0xff, "0" and " dir".
        const QString name = i % 7 == 0   ? u"Lesson %1"_s.arg(n)
                             : i % 7 == 1 ? u"lesson %1.txt"_s.arg(i)
                             : i % 7 == 2 ? u"第%1课 笔记.pdf"_s.arg(i)
                             : i % 7 == 3 ? u"단어 %1.txt"_s.arg(i)
                                          : u"note-%1-%2.md"_s.arg(n).arg(i);
        QByteArray bytes = QFile::encodeName(name);
        // Every 97th name gets a 0xff byte and its index appended. 0xff is never valid UTF-8, so
        // these names exist only as bytes.
        if (i % 97 == 0)
            bytes += "\xff" + QByteArray::number(i);
        if (i % 13 == 0) {
            bytes += " dir";
            // EEXIST is accepted because a repeated "Lesson n" name can reach mkdir twice.
            QVERIFY(::mkdir((QFile::encodeName(share) + '/' + bytes).constData(), 0700) == 0 ||
                    errno == EEXIST);
        } else {
            const int fd = ::open((QFile::encodeName(share) + '/' + bytes).constData(),
                                  O_WRONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        // Repeated names are kept only once, so the expected count matches the distinct entries on
        // disk.
        if (!names.contains(bytes))
            names << bytes;
    }
    // Shown alike, told apart by their bytes.
    for (const QByteArray& twin : {"twin\xfe"_ba, "twin\xff"_ba}) {
        const int fd =
            ::open((QFile::encodeName(share) + '/' + twin).constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        names << twin;
    }
    const NativePath folder = NativePath::fromString(share);
    const auto paths = [](const QList<FolderEntry>& entries) {
        QList<QByteArray> result;
        for (const FolderEntry& entry : entries)
            result << entry.path().bytes();
        return result;
    };
    // entries() reads the named ones on the calling thread alone.
    const QList<QByteArray> oneThread = paths(FolderListing::entries(folder, names));
    QCOMPARE(oneThread.size(), names.size());
    for (const FolderListing::Detail detail :
         {FolderListing::Detail::All, FolderListing::Detail::KindOnly})
        QCOMPARE(paths(FolderListing::list(folder, nullptr, detail)), oneThread);
    // before() must hold for each adjacent pair, so there are no ties. The two twins therefore
    // have to be ordered by their bytes. A failing pair prints its path.
    for (qsizetype i = 1; i < oneThread.size(); ++i) {
        const FolderEntry a = FolderEntry::read(NativePath(oneThread[i - 1]));
        const FolderEntry b = FolderEntry::read(NativePath(oneThread[i]));
        QVERIFY2(FolderListing::before(a, b), oneThread[i].constData());
    }
}

void TestShellListing::largeFolderKeysReachEveryItem_data()
{
    // An empty "current" only requires the cursor to have moved off the first row.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("current");
    // In natural order 第3000课 comes last, so End must reach it even though not every batch has
    // been laid out yet.
    QTest::newRow("End") << int(Qt::Key_End) << u"第3000课.txt"_s;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << QString();
    // End is pressed first at 362, and Home must then come back to 第1课.
    QTest::newRow("Home after End") << int(Qt::Key_Home) << u"第1课.txt"_s;
}

// A large folder is laid out a batch at a time; the keys still reach its far end at once, and
// the item they reach is shown.
void TestShellListing::largeFolderKeysReachEveryItem()
{
    QFETCH(int, key);
    QFETCH(QString, current);
    const QString share = m_dir->createDir(u"share"_s);
    for (int i = 1; i <= 3000; ++i)
        m_dir->createFile(u"share/第%1课.txt"_s.arg(i));
    open(share);
    if (key == Qt::Key_Home)
        this->key(Qt::Key_End);
    this->key(key);
    const QModelIndex reached = m_view->currentIndex();
    QVERIFY(reached.isValid());
    if (!current.isEmpty())
        QCOMPARE(reached, indexOf(current));
    else
        QVERIFY(reached.row() > 0);
    QVERIFY(m_view->selectionModel()->isSelected(reached));
    // The whole rectangle of the reached item must end up inside the viewport. QTRY waits for the
    // view to scroll there.
    QTRY_VERIFY(m_view->viewport()->rect().contains(m_view->visualRect(reached)));
    if (key == Qt::Key_End)
        saveScreenshot(*m_list, u"shelllist-large-end"_s);
}

QTEST_MAIN(TestShellListing)
#include "tst_shelllist_listing.moc"
