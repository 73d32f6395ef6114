// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/foldermodel.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "shelllistfixture.h"
#include "tests/support/hangwatchdog.h"
#include "tests/support/privatemounts.h"

#include <QDir>
#include <QTest>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden,
                                  QDir::Name);
}

// The original path a trash entry records, as the desktop's trash reads it to restore the item.
QString recordedPath(const QString& trash, const QString& name)
{
    QFile info(trash + u"/info/"_s + name + u".trashinfo"_s);
    if (!info.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (line.startsWith("Path="))
            return QUrl::fromPercentEncoding(line.mid(5));
    }
    return {};
}

// Puts a trashed item back where its entry says it came from, as the desktop's trash does.
bool restore(const QString& trash, const QString& name)
{
    const QString original = recordedPath(trash, name);
    return !original.isEmpty() && QFile::rename(trash + u"/files/"_s + name, original) &&
           QFile::remove(trash + u"/info/"_s + name + u".trashinfo"_s);
}

QString systemText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

// Del moves the selection to the trash of the file system it is on, where the desktop's trash
// finds it and can put it back.
class TestShellTrash : public ShellListFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void deleteMovesToTrash_data();
    void deleteMovesToTrash();
    void deleteOnAnotherFileSystem_data();
    void deleteOnAnotherFileSystem();
    void undecodableNameOnAnotherFileSystem_data() { deleteOnAnotherFileSystem_data(); }
    void undecodableNameOnAnotherFileSystem();
    void trashNeverHangs_data();
    void trashNeverHangs();

private:
    // A home (HOME and XDG_DATA_HOME) inside the test folder; returns its data folder, which
    // does not exist yet: the trash must still be the real one.
    QString makeHome();

    QTemporaryDir m_volume;   // where a file system of its own is mounted
    QString m_noVolumeReason; // empty when it is
};

void TestShellTrash::initTestCase()
{
    ShellListFixture::initTestCase();
    // A tmpfs in a mount namespace of this process alone: nothing outlives the test, and the
    // test folder and the home are on another file system than it, wherever TMPDIR lies.
    if (::unshare(CLONE_NEWNS) != 0)
        m_noVolumeReason = u"no mount namespace of our own: "_s + systemText();
    else if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        m_noVolumeReason = u"mounts cannot be made private: "_s + systemText();
    else if (::mount("lumetra-test", QFile::encodeName(m_volume.path()).constData(), "tmpfs", 0,
                     "size=8m,mode=1777") != 0)
        m_noVolumeReason = u"no tmpfs can be mounted: "_s + systemText();
}

void TestShellTrash::cleanupTestCase()
{
    if (m_noVolumeReason.isEmpty())
        ::umount2(QFile::encodeName(m_volume.path()).constData(), MNT_DETACH);
}

void TestShellTrash::init()
{
    ShellListFixture::init();
    if (m_noVolumeReason.isEmpty()) {
        // By bytes: QDir cannot remove names that are not UTF-8.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(
                 QFile::encodeName(m_volume.path()).toStdString(), error)) {
            std::filesystem::remove_all(entry.path(), error);
            QVERIFY2(!error, error.message().c_str());
        }
        QVERIFY2(!error, error.message().c_str());
    }
}

QString TestShellTrash::makeHome()
{
    const QString home = m_dir->createDir(u"home"_s);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + u"/.local/share"_s));
    return home + u"/.local/share"_s;
}

void TestShellTrash::deleteMovesToTrash_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

void TestShellTrash::deleteMovesToTrash()
{
    QFETCH(bool, confirm);
    const QString data = makeHome();
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/a.txt"_s, "a");
    m_dir->createFile(u"share/lesson/b.txt"_s, "b");
    m_dir->createFile(u"share/keep.txt"_s);
    open(share);
    m_prompts->confirm = confirm;

    click(u"lesson"_s);
    click(u"a.txt"_s, Qt::ControlModifier);
    key(Qt::Key_Delete);

    QCOMPARE(m_prompts->confirmations, (QStringList{share + u"/lesson"_s, share + u"/a.txt"_s}));
    const QStringList remaining =
        confirm ? QStringList{u"keep.txt"_s} : QStringList{u"a.txt"_s, u"keep.txt"_s, u"lesson"_s};
    QCOMPARE(m_dir->names(u"share"_s), remaining);
    QTRY_COMPARE(shownNames().size(), remaining.size());
    if (confirm) {
        const QString trash = data + u"/Trash"_s;
        QCOMPARE(entries(trash + u"/files"_s), (QStringList{u"a.txt"_s, u"lesson"_s}));
        QCOMPARE(recordedPath(trash, u"lesson"_s), share + u"/lesson"_s);
        QVERIFY(restore(trash, u"lesson"_s));
        QCOMPARE(m_dir->read(u"share/lesson/b.txt"_s), QByteArray("b"));
    }
    QVERIFY(m_prompts->failures.isEmpty());
}

void TestShellTrash::deleteOnAnotherFileSystem_data()
{
    // Whether the file system offers a shared, sticky ".Trash" at its top, which the desktop
    // then uses for every user's trash there.
    QTest::addColumn<bool>("sharedTrash");
    QTest::newRow("a trash of the user's own at the top") << false;
    QTest::newRow("the shared trash at the top") << true;
}

void TestShellTrash::deleteOnAnotherFileSystem()
{
    QFETCH(bool, sharedTrash);
    if (!m_noVolumeReason.isEmpty())
        QSKIP(qPrintable(m_noVolumeReason));
    const QString data = makeHome();
    const QString top = m_volume.path();
    if (sharedTrash) {
        QVERIFY(QDir(top).mkdir(u".Trash"_s));
        QVERIFY(::chmod(QFile::encodeName(top + u"/.Trash"_s).constData(), 01777) == 0);
    }
    const QString share = top + u"/share"_s;
    QVERIFY(QDir().mkpath(share + u"/lesson"_s));
    QFile note(share + u"/lesson/笔记.txt"_s);
    QVERIFY(note.open(QIODevice::WriteOnly) && note.write("안녕") == 6);
    note.close();
    open(share);

    click(u"lesson"_s);
    key(Qt::Key_Delete);

    QTRY_VERIFY(shownNames().isEmpty());
    QVERIFY2(m_prompts->failures.isEmpty(), qPrintable(m_prompts->failures.join(u'\n')));
    // Moved within its file system, never copied to the home's.
    QVERIFY(!QFileInfo::exists(data + u"/Trash/files/lesson"_s));
    const QString uid = QString::number(::getuid());
    const QString trash = sharedTrash ? top + u"/.Trash/"_s + uid : top + u"/.Trash-"_s + uid;
    QCOMPARE(entries(trash + u"/files"_s), QStringList{u"lesson"_s});
    QCOMPARE(recordedPath(trash, u"lesson"_s), share + u"/lesson"_s);
    QVERIFY(restore(trash, u"lesson"_s));
    QFile restored(share + u"/lesson/笔记.txt"_s);
    QVERIFY(restored.open(QIODevice::ReadOnly));
    QCOMPARE(restored.readAll(), QByteArray("안녕"));
}

void TestShellTrash::undecodableNameOnAnotherFileSystem()
{
    QFETCH(bool, sharedTrash);
    if (!m_noVolumeReason.isEmpty())
        QSKIP(qPrintable(m_noVolumeReason));
    const QString data = makeHome();
    const QByteArray top = QFile::encodeName(m_volume.path());
    if (sharedTrash)
        QVERIFY(::mkdir(top + "/.Trash", 0700) == 0 && ::chmod(top + "/.Trash", 01777) == 0);
    // 讲义 in code page 936, and a look-alike of it that must stay.
    const QByteArray name = "\xbd\xb2\xd2\xe5\xff", twin = "\xbd\xb2\xd2\xe5\xfe";
    QVERIFY(::mkdir(top + "/share", 0700) == 0);
    for (const QByteArray& each : {name, twin})
        QVERIFY(::mkdir(top + "/share/" + each, 0700) == 0);
    open(m_volume.path() + u"/share"_s);
    const auto* model = qobject_cast<const FolderModel*>(m_view->model());
    const QModelIndex row = model->indexOf(NativePath(top + "/share/" + name));
    QVERIFY(row.isValid());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(row).center());
    key(Qt::Key_Delete);

    QTRY_COMPARE(shownNames().size(), 1);
    QVERIFY2(m_prompts->failures.isEmpty(), qPrintable(m_prompts->failures.join(u'\n')));
    struct stat st
    {
    };
    QVERIFY(::lstat(top + "/share/" + twin, &st) == 0);
    QVERIFY(::lstat(top + "/share/" + name, &st) != 0);
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray trash = sharedTrash ? top + "/.Trash/" + uid : top + "/.Trash-" + uid;
    QVERIFY(::lstat(trash + "/files/" + name, &st) == 0 && S_ISDIR(st.st_mode));
    QVERIFY(!QFileInfo::exists(data + u"/Trash/files"_s));
    QFile info;
    const int fd = ::open(trash + "/info/" + name + ".trashinfo", O_RDONLY);
    QVERIFY(fd >= 0 && info.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const QByteArray recorded = info.readAll();
    QVERIFY2(
        recorded.startsWith("[Trash Info]\nPath=") &&
            recorded.contains(
                "\nPath=" + QByteArray(top + "/share/" + name).toPercentEncoding("/") + '\n') &&
            recorded.contains("\nDeletionDate="),
        recorded.constData());
}

void TestShellTrash::trashNeverHangs_data()
{
    // How the home trash is; the reason expected, or empty when the item goes to the trash.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("trashState");
    QTest::addColumn<QString>("reason");
    // 83 Hangul syllables and "ab.txt": 255 bytes, as long as a name can be.
    const QString longest = QString(83, QChar(0xD55C)) + u"ab.txt"_s;
    QCOMPARE(longest.toUtf8().size(), 255);
    QTest::newRow("longest name") << longest << u"usable"_s << QString();
    QTest::newRow("info folder read-only")
        << u"a.txt"_s << u"info read-only"_s
        << u"the trash cannot be written: Read-only file system"_s;
    QTest::newRow("longest name, info folder read-only")
        << longest << u"info read-only"_s
        << u"the trash cannot be written: Read-only file system"_s;
    QTest::newRow("trash is a file") << u"a.txt"_s << u"a file"_s << u"is not a folder"_s;
}

// Delete, then yes: the item goes to the trash, or a message names it and says why it stays.
// Never a spinning window, and never a trash of our own in the folder the program started in.
void TestShellTrash::trashNeverHangs()
{
    QFETCH(QString, name);
    QFETCH(QString, trashState);
    QFETCH(QString, reason);
    const QString data = makeHome();
    const QString trash = data + u"/Trash"_s;
    const QString startedIn = m_dir->createDir(u"started-here"_s);
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(startedIn));
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    if (trashState == u"info read-only"_s) {
        if (!m_noVolumeReason.isEmpty())
            QSKIP(qPrintable(m_noVolumeReason));
        QVERIFY(QDir().mkpath(trash + u"/info"_s) && QDir().mkpath(trash + u"/files"_s));
        const QString why = PrivateMounts::bindReadOnly(trash + u"/info"_s);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    } else if (trashState == u"a file"_s) {
        m_dir->createFile(u"home/.local/share/Trash"_s, "not a folder");
    }
    const auto unmount = qScopeGuard([&] { PrivateMounts::unmount(trash + u"/info"_s); });
    const QString share = m_dir->createDir(u"share"_s);
    m_dir->createFile(u"share/"_s + name, "note");
    open(share);

    click(name);
    HangWatchdog watchdog(m_list.get(), u"Delete, then yes, with the trash "_s + trashState);
    key(Qt::Key_Delete);
    QVERIFY(watchdog.repaints());

    QCOMPARE(m_prompts->confirmations, QStringList{share + u'/' + name});
    QVERIFY(entries(startedIn).isEmpty());
    if (!reason.isEmpty()) {
        QCOMPARE(m_prompts->failures.size(), 1);
        const QString message = m_prompts->failures.first();
        QVERIFY2(message.startsWith(u"Could not move “%1/%2” to the trash: "_s.arg(share, name)) &&
                     message.contains(reason),
                 qPrintable(message));
        QCOMPARE(m_dir->read(u"share/"_s + name), QByteArray("note"));
        QVERIFY(shownNames().contains(name));
        return;
    }
    QVERIFY2(m_prompts->failures.isEmpty(), qPrintable(m_prompts->failures.join(u'\n')));
    QTRY_VERIFY(shownNames().isEmpty());
    // The entry's name gave way to its info file's suffix; the info file keeps the whole path.
    const QStringList trashed = entries(trash + u"/files"_s);
    QCOMPARE(trashed.size(), 1);
    QVERIFY(name.startsWith(trashed.first()));
    QCOMPARE(recordedPath(trash, trashed.first()), share + u'/' + name);
    QVERIFY(QFile::rename(trash + u"/files/"_s + trashed.first(), share + u'/' + name));
    QCOMPARE(m_dir->read(u"share/"_s + name), QByteArray("note"));
}

QTEST_MAIN(TestShellTrash)
#include "tst_shelllist_trash.moc"
