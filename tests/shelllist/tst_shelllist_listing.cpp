// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/fileicons.h"
#include "platform/shelllist/foldermodel.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "shelllistfixture.h"
#include "tests/support/filepermissions.h"
#include "tests/support/screenpixels.h"

#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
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
};

void TestShellListing::startsAtTopLevel()
{
    const ShellList list;
    QCOMPARE(list.folder(), u"/"_s);
}

void TestShellListing::missingFolderThrowsWithSystemText()
{
    const QString missing = m_dir->path() + u"/share/"_s;
    ShellList list;
    try {
        list.showFolder(missing);
        QFAIL("no exception");
    } catch (const PathNotFoundError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), u"No such file or directory\n"_s + missing);
    }
    QCOMPARE(list.folder(), u"/"_s);
}

void TestShellListing::showsExistingFolderWithTrailingSeparator()
{
    m_dir->createDir(u"share"_s);
    ShellList list;
    list.showFolder(m_dir->path() + u"/share/"_s);
    QCOMPARE(list.folder(), m_dir->path() + u"/share"_s);
}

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
    QCOMPARE(shownNames(), shown);
}

void TestShellListing::iconsReflowOnResize()
{
    const QString share = m_dir->createDir(u"share"_s);
    for (int i = 1; i <= 12; ++i)
        m_dir->createFile(u"share/第%1课.txt"_s.arg(i));
    open(share);
    const auto rows = [this] {
        QSet<int> tops;
        for (int row = 0; row < m_view->model()->rowCount(); ++row)
            tops << m_view->visualRect(m_view->model()->index(row, 0)).top();
        return tops.size();
    };
    const int wide = rows();
    m_list->resize(m_list->width() / 2, m_list->height());
    QTRY_VERIFY(rows() > wide);
    m_list->resize(m_list->width() * 2, m_list->height());
    QTRY_COMPARE(rows(), wide);
}

void TestShellListing::hiddenListFileIsHonoured_data()
{
    QTest::addColumn<QByteArray>("hidden"); // the list's content; null: a FIFO of that name
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("a name") << "secret.txt\n"_ba << QStringList{u"keep.txt"_s, u"秘密.txt"_s};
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
    QVERIFY(::close(::open(gbk.constData(), O_WRONLY | O_CREAT, 0600)) == 0);
    const auto removeGbk = qScopeGuard([&gbk] { ::unlink(gbk.constData()); });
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
    const QString path = name.contains(u'.') ? m_dir->createFile(name) : m_dir->createDir(name);
    FileIcons icons;
    QCOMPARE(icons.iconName(QFileInfo(path)), icon);
    QVERIFY(QIcon::hasThemeIcon(icon));
    // A link carries the same icon with the link emblem drawn over it.
    const QString link = m_dir->at(u"link to "_s + name);
    QVERIFY(QFile::link(path, link));
    QCOMPARE(icons.iconName(QFileInfo(link)), icon);
    QVERIFY(icons.icon(QFileInfo(link)).pixmap(48).toImage() !=
            icons.icon(QFileInfo(path)).pixmap(48).toImage());
}

void TestShellListing::unreadableFolderSaysSo()
{
    const QString share = m_dir->createDir(u"share"_s);
    const QString locked = createLockedDir(u"share/locked"_s);
    const PermissionsEnforced enforced;
    if (!enforced.failure().isEmpty())
        QSKIP(qPrintable(enforced.failure()));
    open(share);
    click(u"locked"_s);
    key(Qt::Key_Return);

    QCOMPARE(m_list->folder(), locked);
    QVERIFY(shownNames().isEmpty());
    const auto* model = qobject_cast<const FolderModel*>(m_view->model());
    QCOMPARE(model->listingError(),
             u"The contents of “%1” cannot be shown: Permission denied."_s.arg(locked));
    const QImage saying = m_view->viewport()->grab().toImage();
    saveScreenshot(*m_list, u"shelllist-unreadable"_s);

    // Readable again, and emptied: the message goes, and the same list looks empty now.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(QFile::remove(locked + u"/inside.txt"_s));
    key(Qt::Key_F5);
    QVERIFY(model->listingError().isEmpty());
    QVERIFY(shownNames().isEmpty());
    QVERIFY(m_view->viewport()->grab().toImage() != saying);
}

QTEST_MAIN(TestShellListing)
#include "tst_shelllist_listing.moc"
