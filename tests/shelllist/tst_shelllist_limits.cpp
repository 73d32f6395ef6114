// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/fileoperations.h"
#include "platform/shelllist/nativetree.h"
#include "platform/shelllist/shelllist.h"
#include "shelllistfixture.h"
#include "tests/support/hangwatchdog.h"
#include "tests/support/privatemounts.h"

#include <QDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// 83 Hangul syllables and "ab.txt": 255 bytes, as long as a name can be.
const QString kLongest = QString(83, QChar(0xD55C)) + u"ab.txt"_s;

// A folder name of 200 bytes; 21 of them in a row make a path longer than the system takes.
const QByteArray kLevel = QByteArray(200, 'd');
constexpr int kLevels = 21;

// Makes the chain of folders below `top`, relative to open folders, with `content` in a file at
// the bottom.
bool makeDeepTree(const QString& top, const QByteArray& content)
{
    int fd = ::open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; fd >= 0 && level < kLevels; ++level) {
        const int next = ::mkdirat(fd, kLevel.constData(), 0700) == 0
                             ? ::openat(fd, kLevel.constData(), O_RDONLY | O_DIRECTORY)
                             : -1;
        ::close(fd);
        fd = next;
    }
    if (fd < 0)
        return false;
    const int file = ::openat(fd, "deep.txt", O_WRONLY | O_CREAT | O_EXCL, 0600);
    ::close(fd);
    const bool written =
        file >= 0 && ::write(file, content.constData(), size_t(content.size())) == content.size();
    return ::close(file) == 0 && written;
}

// What the file at the bottom of such a chain holds; empty when the chain is not complete.
QByteArray readDeepTree(const QString& top)
{
    int fd = ::open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; fd >= 0 && level < kLevels; ++level) {
        const int next = ::openat(fd, kLevel.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    const int file = fd < 0 ? -1 : ::openat(fd, "deep.txt", O_RDONLY);
    if (fd >= 0)
        ::close(fd);
    QByteArray content(64, Qt::Uninitialized);
    const ssize_t n = file < 0 ? -1 : ::read(file, content.data(), size_t(content.size()));
    if (file >= 0)
        ::close(file);
    return n < 0 ? QByteArray() : content.left(n);
}

QStringList allNames(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The id of a process that has ended, as a killed program's is.
qint64 endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Copies and stops, for good, after the first part of the file is written.
class StallingPrompts : public FakePrompts
{
public:
    explicit StallingPrompts(int signalFd) : m_signalFd(signalFd) {}
    bool updateProgress(qint64) override
    {
        if (::write(m_signalFd, "x", 1) != 1)
            ::_exit(2);
        for (;;)
            ::pause();
    }

private:
    int m_signalFd;
};

} // namespace

// Names as long as they can be, trees deeper than the longest path, a full disk and a copy
// killed half way: the list copies, moves and reports as usual, never naming our hidden work
// files, and leaves none of them behind.
class TestShellLimits : public ShellListFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void longestNameCopies_data();
    void longestNameCopies();
    void deepTreeCopies_data();
    void deepTreeCopies();
    void fullDiskNamesTheFile();
    void killedCopyLeavesNothing();

private:
    // Pastes what is on the clipboard into `folder` with the keys, the window watched.
    void pasteInto(const QString& folder, const QString& what);

    QTemporaryDir m_volume;   // where a small file system of its own is mounted
    QString m_noVolumeReason; // empty when it is
};

void TestShellLimits::initTestCase()
{
    ShellListFixture::initTestCase();
    m_noVolumeReason = PrivateMounts::enter();
    if (m_noVolumeReason.isEmpty())
        m_noVolumeReason = PrivateMounts::mountTmpfs(m_volume.path(), 2 * 1024 * 1024);
}

void TestShellLimits::cleanupTestCase()
{
    if (m_noVolumeReason.isEmpty())
        PrivateMounts::unmount(m_volume.path());
}

void TestShellLimits::cleanup()
{
    // The temporary folder's own removal goes by whole paths, which cannot reach that deep.
    for (const QString& folder : {m_dir->at(u"share"_s), m_dir->at(u"other"_s)}) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            NativeTree::removeAt(fd, "deep");
            ::close(fd);
        }
    }
    if (m_noVolumeReason.isEmpty()) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(
                 QFile::encodeName(m_volume.path()).toStdString(), error))
            std::filesystem::remove_all(entry.path(), error);
    }
    ShellListFixture::cleanup();
}

void TestShellLimits::pasteInto(const QString& folder, const QString& what)
{
    m_list->showFolder(folder);
    HangWatchdog watchdog(m_list.get(), what);
    key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(watchdog.repaints());
}

void TestShellLimits::longestNameCopies_data()
{
    QTest::addColumn<int>("cutOrCopy");
    QTest::addColumn<bool>("beside"); // pasted into its own folder, as a second copy
    QTest::newRow("copy") << int(Qt::Key_C) << false;
    QTest::newRow("copy beside itself") << int(Qt::Key_C) << true;
    QTest::newRow("cut") << int(Qt::Key_X) << false;
}

void TestShellLimits::longestNameCopies()
{
    QFETCH(int, cutOrCopy);
    QFETCH(bool, beside);
    const QString share = m_dir->createDir(u"share"_s);
    const QString other = beside ? share : m_dir->createDir(u"other"_s);
    m_dir->createFile(u"share/"_s + kLongest, "note");
    open(share);

    click(kLongest);
    key(cutOrCopy, Qt::ControlModifier);
    pasteInto(other, u"pasting a file of the longest name"_s);

    QVERIFY2(m_prompts->failures.isEmpty(), qPrintable(m_prompts->failures.join(u'\n')));
    const QStringList arrived = allNames(other);
    if (beside) {
        // The second copy's name gives up the end of its stem for the number.
        QCOMPARE(arrived.size(), 2);
        const QString copy = arrived.at(arrived.first() == kLongest ? 1 : 0);
        QVERIFY2(copy.endsWith(u" (2).txt"_s) && copy.toUtf8().size() <= 255, qPrintable(copy));
        QCOMPARE(m_dir->read(u"share/"_s + copy), QByteArray("note"));
    } else {
        QCOMPARE(arrived, QStringList{kLongest});
        QCOMPARE(m_dir->read(u"other/"_s + kLongest), QByteArray("note"));
        QCOMPARE(QFileInfo::exists(share + u'/' + kLongest), cutOrCopy == Qt::Key_C);
    }
}

void TestShellLimits::deepTreeCopies_data()
{
    QTest::addColumn<int>("cutOrCopy");
    QTest::addColumn<bool>("otherVolume"); // a move across file systems copies, then removes
    QTest::newRow("copy") << int(Qt::Key_C) << false;
    QTest::newRow("copy to another file system") << int(Qt::Key_C) << true;
    QTest::newRow("move to another file system") << int(Qt::Key_X) << true;
}

void TestShellLimits::deepTreeCopies()
{
    QFETCH(int, cutOrCopy);
    QFETCH(bool, otherVolume);
    if (otherVolume && !m_noVolumeReason.isEmpty())
        QSKIP(qPrintable(m_noVolumeReason));
    const QString share = m_dir->createDir(u"share"_s);
    const QString tree = m_dir->createDir(u"share/deep"_s);
    QVERIFY(makeDeepTree(tree, "at the bottom"));
    const QString other = otherVolume ? m_volume.path() : m_dir->createDir(u"other"_s);
    open(share);

    click(u"deep"_s);
    key(cutOrCopy, Qt::ControlModifier);
    pasteInto(other, u"pasting a tree deeper than the longest path"_s);

    QVERIFY2(m_prompts->failures.isEmpty(), qPrintable(m_prompts->failures.join(u'\n')));
    QCOMPARE(allNames(other), QStringList{u"deep"_s});
    QCOMPARE(readDeepTree(other + u"/deep"_s), QByteArray("at the bottom"));
    QCOMPARE(QFileInfo::exists(tree), cutOrCopy == Qt::Key_C);
    if (cutOrCopy == Qt::Key_C)
        QCOMPARE(readDeepTree(tree), QByteArray("at the bottom"));
}

void TestShellLimits::fullDiskNamesTheFile()
{
    if (!m_noVolumeReason.isEmpty())
        QSKIP(qPrintable(m_noVolumeReason));
    const QString share = m_dir->createDir(u"share"_s);
    const QByteArray big(3 * 1024 * 1024, 'b');
    m_dir->createFile(u"share/big.bin"_s, big);
    open(share);

    click(u"big.bin"_s);
    key(Qt::Key_C, Qt::ControlModifier);
    pasteInto(m_volume.path(), u"pasting onto a full disk"_s);

    QCOMPARE(m_prompts->failures,
             QStringList{u"Could not copy “%1/big.bin”: No space left on device."_s.arg(share)});
    QVERIFY(allNames(m_volume.path()).isEmpty());
    QCOMPARE(m_dir->read(u"share/big.bin"_s), big);
}

// A copy killed half way leaves its hidden work file; the list removes it when it next shows
// the folder. It tells ours by the name, which holds the id of the process that wrote it: only
// those whose process has ended go.
void TestShellLimits::killedCopyLeavesNothing()
{
    const QString share = m_dir->createDir(u"share"_s);
    const QString other = m_dir->createDir(u"other"_s);
    const QString big = m_dir->createFile(u"share/big.bin"_s, QByteArray(3 * 1024 * 1024, 'b'));
    // Not ours: the learner's own, and one a running copy of the program is writing.
    m_dir->createFile(u"other/.notes.part"_s);
    const QString running = u".notes.txt.lumetra-%1.part"_s.arg(QCoreApplication::applicationPid());
    m_dir->createFile(u"other/"_s + running);
    const QString ended = u".lesson.lumetra-%1.part"_s.arg(endedProcess());
    m_dir->createDir(u"other/"_s + ended + u"/inside"_s);

    int pipe[2];
    QVERIFY(::pipe(pipe) == 0);
    const pid_t copier = ::fork();
    if (copier == 0) {
        ::close(pipe[0]);
        StallingPrompts prompts(pipe[1]);
        FileOperations(prompts).transfer(QStringList{big}, other, FileOperations::Mode::Copy);
        ::_exit(1);
    }
    ::close(pipe[1]);
    pollfd started{pipe[0], POLLIN, 0};
    char signal = 0;
    const bool stalled = ::poll(&started, 1, 30000) == 1 && ::read(pipe[0], &signal, 1) == 1;
    ::kill(copier, SIGKILL);
    ::waitpid(copier, nullptr, 0);
    ::close(pipe[0]);
    QVERIFY(stalled);
    const QString left = u".big.bin.lumetra-%1.part"_s.arg(copier);
    QVERIFY2(allNames(other).contains(left), qPrintable(allNames(other).join(u", "_s)));

    open(share);
    HangWatchdog watchdog(m_list.get(), u"showing a folder with leftovers"_s);
    m_list->showFolder(other);
    QVERIFY(watchdog.repaints());
    QCOMPARE(allNames(other), (QStringList{u".notes.part"_s, running}));
    QVERIFY(m_prompts->failures.isEmpty());
}

QTEST_MAIN(TestShellLimits)
#include "tst_shelllist_limits.moc"
