// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// The window under faults from outside: its shared folder removed while shown, a course package
// that is a FIFO or folder, a movie that is not a movie, a movie server that accepts and never
// answers.
#include "platform/player/player.h"
#include "platform/shelllist/shelllist.h"
#include "tests/support/roadfixture.h"
#include "tests/support/screenpixels.h"
#include "tests/support/testhttpserver.h"
#include "window/chaptertreeview.h"
#include "window/mainform.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeWidget>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kStartTimeoutMs = 30000;

// Accepts every connection and never sends a byte.
class SilentServer : public QObject
{
public:
    SilentServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                m_held.push_back(socket);
        });
    }
    QString address() const { return u"http://127.0.0.1:%1"_s.arg(m_server.serverPort()); }
    int connections() const { return static_cast<int>(m_held.size()); }

private:
    QTcpServer m_server;
    std::vector<QTcpSocket*> m_held; // children of m_server
};

// The largest gap between ticks of a 10 ms timer: how long the event loop was kept busy.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        m_timer.setInterval(10);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
            ++m_ticks;
        });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    int m_ticks = 0;
};

// Should the event thread block opening the FIFO for reading, opens it for writing after a few
// seconds, which lets the open return, so a blocking open fails the test instead of hanging it.
class FifoRescuer
{
public:
    explicit FifoRescuer(QByteArray path)
        : m_path(std::move(path)), m_thread([this] {
              std::unique_lock lock(m_mutex);
              if (m_cv.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; }))
                  return;
              const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (fd >= 0) { // only succeeds while a reader waits
                  m_rescued = true;
                  ::close(fd);
              }
          })
    {}
    ~FifoRescuer() { stop(); }
    // Whether a reader had to be let go.
    bool stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_one();
        if (m_thread.joinable())
            m_thread.join();
        return m_rescued;
    }

private:
    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    bool m_rescued = false;
    std::thread m_thread;
};

QStringList listedNames(const ShellList& list)
{
    QStringList names;
    const auto* view = list.findChild<QAbstractItemView*>();
    if (!view || !view->model())
        return names;
    const QAbstractItemModel& model = *view->model();
    for (int row = 0; row < model.rowCount(view->rootIndex()); ++row)
        names << model.index(row, 0, view->rootIndex()).data().toString();
    return names;
}

QString messageShown(const Player& player)
{
    const auto* label = qobject_cast<const QLabel*>(player.currentView());
    return label ? label->text() : QString();
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shareRemovedWhileShown();
    void specialPackage_data();
    void specialPackage();
    void notAMovie_data();
    void notAMovie();
    void silentMovieServer_data();
    void silentMovieServer();

private:
    void openForm();
    void showPage(int index);
    void playFirstLesson(const QByteArray& entry);

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<TestHttpServer> m_site;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<ShownMessages> m_shown;
};

void TestFaults::init()
{
    m_shown = std::make_unique<ShownMessages>();
    m_folder = std::make_unique<ProgramFolder>();
    m_site = std::make_unique<TestHttpServer>();
}

void TestFaults::cleanup()
{
    m_form.reset();
    m_site.reset();
    m_folder.reset();
    m_shown.reset();
}

void TestFaults::openForm()
{
    m_form = std::make_unique<TForm1>(m_folder->programFile(), m_site->address());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(m_shown->errors.isEmpty());
}

void TestFaults::showPage(int index)
{
    QTabBar* tabs = m_form->LeftPC->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    QCOMPARE(m_form->LeftPC->currentIndex(), index);
}

// Loads a course whose one lesson is entry (GB18030, without its TAB) and double-clicks
// that lesson as a person does.
void TestFaults::playFirstLesson(const QByteArray& entry)
{
    m_folder->writeCourseBytes("Speak Korean.jpeg", "Speak Korean\r\n\t" + entry);
    showPage(1);
    QTest::mouseClick(m_form->Course3, Qt::LeftButton);
    QVERIFY(m_form->episodeTV->topLevelItem(0));
    QTreeWidgetItem* lesson = m_form->episodeTV->topLevelItem(0)->child(0);
    QVERIFY(lesson);
    QWidget* viewport = m_form->episodeTV->viewport();
    const QPoint centre = m_form->episodeTV->visualItemRect(lesson).center();
    const QPoint cursor = viewport->mapToGlobal(centre);
    QCursor::setPos(cursor);
    QTRY_COMPARE(QCursor::pos(), cursor);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
}

void TestFaults::shareRemovedWhileShown()
{
    const QString share = m_folder->filePath(u"share"_s);
    QFile notes(share + u"/韩语笔记.txt"_s);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    QVERIFY(QDir(share).mkdir(u"语法"_s));
    openForm();
    showPage(2);
    const ShellList& list = *m_form->ShareExplorer;
    QTRY_COMPARE(listedNames(list).size(), 2);

    QVERIFY(QDir(share).removeRecursively());
    // The list lets go of the vanished folder for the nearest one that still exists.
    QTRY_VERIFY(!listedNames(list).contains(u"韩语笔记.txt"_s));
    QTRY_COMPARE(list.folder(), m_folder->path());
    QVERIFY(!listedNames(list).contains(u"share"_s));
    QVERIFY(m_shown->errors.isEmpty());
    QVERIFY(m_shown->messages.isEmpty());
    saveScreenshot(*m_form, u"share-removed"_s);

    // The window goes on: another page, and the course page still loads a course.
    m_folder->writeCourse(u"[韩语学习视频教程]FLASH版(50课).jpeg"_s, u"Course\r\n\tLesson"_s);
    showPage(1);
    QTest::mouseClick(m_form->Course1, Qt::LeftButton);
    QCOMPARE(outline(*m_form->episodeTV), (QStringList{u"Course+"_s, u"\tLesson"_s}));
}

void TestFaults::specialPackage_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("fifo") << true;
    QTest::newRow("folder") << false;
}

// A course package that is a FIFO (an archive can carry one) or a folder: the click gives the
// extraction failure at once and the tree keeps the course shown before.
void TestFaults::specialPackage()
{
    QFETCH(bool, fifo);
    m_folder->writeCourse(u"[韩语学习视频教程]FLASH版(50课).jpeg"_s, u"Course\r\n\tLesson"_s);
    const QByteArray package = QFile::encodeName(m_folder->filePath(u"myfav/Speak Korean.jpeg"_s));
    QVERIFY(fifo ? ::mkfifo(package.constData(), 0666) == 0
                 : QDir().mkdir(QFile::decodeName(package)));
    openForm();
    showPage(1);
    QTest::mouseClick(m_form->Course1, Qt::LeftButton);
    const QStringList shown = outline(*m_form->episodeTV);
    QCOMPARE(shown, (QStringList{u"Course+"_s, u"\tLesson"_s}));

    FifoRescuer rescuer(package);
    QTest::mouseClick(m_form->Course3, Qt::LeftButton);
    QVERIFY2(!rescuer.stop(), "the course click waited for a writer to the FIFO");
    QCOMPARE(m_shown->messages, QStringList{u"未能取得有效数据"_s});
    QVERIFY(m_shown->errors.isEmpty());
    QCOMPARE(outline(*m_form->episodeTV), shown);

    // The window goes on: the other course loads again.
    QTest::mouseClick(m_form->Course1, Qt::LeftButton);
    QCOMPARE(outline(*m_form->episodeTV), shown);
    QCOMPARE(m_shown->messages.size(), 1);
}

void TestFaults::notAMovie_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text named .swf") << u"notes.swf"_s << QByteArray("just some notes");
    QTest::newRow("text named .mp4") << u"notes.mp4"_s << QByteArray("no video in here");
    // The Flash engine reports nothing for this one; the player gives up when it never starts.
    QTest::newRow("truncated flash header") << u"cut.swf"_s << QByteArray("FWS\x0a", 4);
}

void TestFaults::notAMovie()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFile movie(m_folder->filePath(file));
    QVERIFY(movie.open(QIODevice::WriteOnly));
    movie.write(content);
    movie.close();
    openForm();

    playFirstLesson("Lesson!@#$ " + file.toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(m_form->Player->state(), Player::State::Failed, kStartTimeoutMs);
    saveScreenshot(*m_form, u"not-a-movie-"_s + QString::fromLatin1(QTest::currentDataTag()));
    const QString message = messageShown(*m_form->Player);
    QVERIFY2(message.startsWith(u"Cannot play the movie"_s), qPrintable(message));
    QVERIFY(m_shown->errors.isEmpty());
    QCOMPARE(movie.size(), content.size()); // the file is only read
}

void TestFaults::silentMovieServer_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("flash") << u"/lesson.swf"_s;
    QTest::newRow("video") << u"/lesson.mp4"_s;
}

// The movie server accepts the connection and never answers: the event loop must keep running.
void TestFaults::silentMovieServer()
{
    QFETCH(QString, path);
    const SilentServer server;
    openForm();
    const StallMeter meter;

    playFirstLesson("Lesson!@#$ " + (server.address() + path).toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(server.connections() > 0, kStartTimeoutMs);
    // Three seconds of event loop after the request went out.
    const int ticksAtRequest = meter.ticks();
    QTRY_VERIFY_WITH_TIMEOUT(meter.ticks() >= ticksAtRequest + 300, kStartTimeoutMs);
    QVERIFY(m_form->Player->state() != Player::State::Playing);
    saveScreenshot(*m_form, u"silent-server-"_s + QString::fromLatin1(QTest::currentDataTag()));

    // Still answering the learner: another page, back, and another course.
    showPage(4);
    showPage(1);
    m_folder->writeCourse(u"[韩语学习视频教程]FLASH版(50课).jpeg"_s, u"Other\r\n\tLesson"_s);
    QTest::mouseClick(m_form->Course1, Qt::LeftButton);
    QCOMPARE(outline(*m_form->episodeTV), (QStringList{u"Other+"_s, u"\tLesson"_s}));
    QVERIFY(m_shown->errors.isEmpty());
    qInfo("longest event loop stall while the %s movie loads: %lld ms over %d ticks",
          QTest::currentDataTag(), meter.longestMs(), meter.ticks());

    // The learner is told in the end, not left before a black area: the download gives up after
    // 30 s without a byte (Flash), mpv after 15 s (video, its network timeout).
    QTRY_COMPARE_WITH_TIMEOUT(m_form->Player->state(), Player::State::Failed, 45000);
    QVERIFY(messageShown(*m_form->Player).startsWith(u"Cannot play the movie"_s));
}

LUMETRA_ROAD_TEST_MAIN(TestFaults)

#include "tst_faults.moc"
