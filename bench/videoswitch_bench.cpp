// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// Switching video lessons in the real window: a double-click on a second video lesson while the
// first plays, until the second one's first picture reaches its video sink; against a fresh
// QMediaPlayer, made then, playing the same file into a QVideoWidget in a bare window, measured
// the same way in the same run (a player made beforehand is shown for comparison). Run under a
// display.
//
// usage: bench_videoswitch [RUNS]
#include "course/util.h"
#include "platform/player/player.h"
#include "platform/player/videoview.h"
#include "window/chaptertreeview.h"
#include "window/mainform.h"

#include <QApplication>
#include <QAudioOutput>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr int kFrameLimitMs = 10000;
constexpr int kPlayingMs = 1000; // the lesson plays this long before the next double-click
constexpr double kTarget = 1.0;

const QString kMovies[2] = {QStringLiteral(LUMETRA_DEMO_MOVIES_DIR "/video1.webm"),
                            QStringLiteral(LUMETRA_DEMO_MOVIES_DIR "/video2.mp4")};

qint64 NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// When the first valid frame after arm() reached a sink. Frames may arrive on a streaming
// thread: the time is taken where the sink emits, so floor and subject are stamped alike.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QVideoSink* sink) : QObject(sink)
    {
        setObjectName(u"firstFrame"_s);
        connect(
            sink, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) {
                qint64 none = 0;
                if (m_armed.load() && frame.isValid() &&
                    m_stamp.compare_exchange_strong(none, NowNs()))
                    QMetaObject::invokeMethod(
                        this, [this] { m_loop.quit(); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }

    void arm()
    {
        m_stamp = 0;
        m_armed = true;
    }

    bool isArmed() const { return m_armed.load(); }

    // Nanoseconds on CLOCK_MONOTONIC of the first frame since arm(); throws when none comes.
    qint64 wait()
    {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        limit.start(kFrameLimitMs);
        if (m_stamp.load() == 0)
            m_loop.exec();
        m_armed = false;
        if (m_stamp.load() == 0)
            throw std::runtime_error("no picture within the time limit");
        return m_stamp.load();
    }

private:
    std::atomic<bool> m_armed = false;
    std::atomic<qint64> m_stamp = 0;
    QEventLoop m_loop;
};

FirstFrame* StampOf(QVideoWidget* widget)
{
    QVideoSink* sink = widget->videoSink();
    if (auto* stamp = sink->findChild<QObject*>(u"firstFrame"_s, Qt::FindDirectChildrenOnly))
        return static_cast<FirstFrame*>(stamp);
    return new FirstFrame(sink);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A program folder whose first course holds the two demo videos, and the window over it, on the
// course page with the course opened.
struct Program
{
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;

    Program()
    {
        for (const char* sub : {"myfav", "tmp", "share"})
            QDir(folder.path()).mkdir(QString::fromLatin1(sub));
        // Nothing listens on port 9 here: the web pages fail at once and stay out of the way.
        form = std::make_unique<TForm1>(folder.path() + u"/lumetra"_s, u"http://127.0.0.1:9"_s);
        std::string chapters = "Video course\r\n";
        for (int i = 0; i < 2; ++i)
            chapters += "\tLesson " + std::to_string(i + 1) + "!@#$ " +
                        QFile::encodeName(kMovies[i]).toStdString() + "\r\n";
        const QString package =
            folder.path() + u"/myfav/"_s + form->Course1->property("Hint").toString();
        WritePackage(QFile::encodeName(package).toStdString(), "picture", chapters);
        form->resize(1000, 700);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            throw std::runtime_error("the window was not shown");
        QTabBar* tabs = form->LeftPC->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTest::mouseClick(form->Course1, Qt::LeftButton);
        if (lesson(1) == nullptr)
            throw std::runtime_error("the course did not open");
        Wait(500);
    }

    QTreeWidgetItem* lesson(int index) const
    {
        QTreeWidgetItem* title = form->episodeTV->topLevelItem(0);
        return title && title->childCount() == 2 ? title->child(index) : nullptr;
    }

    VideoView* view() const { return form->Player->findChild<VideoView*>(); }

    // Double-clicks the lesson as a learner does (the window reads the cursor's position) and
    // returns the milliseconds until its first picture reached the video sink.
    double play(int index)
    {
        QWidget* viewport = form->episodeTV->viewport();
        const QPoint row = form->episodeTV->visualItemRect(lesson(index)).center();
        QCursor::setPos(viewport->mapToGlobal(row));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, row);
        if (VideoView* video = view()) {
            for (QVideoWidget* widget : video->findChildren<QVideoWidget*>())
                StampOf(widget)->arm();
        }
        const qint64 start = NowNs();
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, row);
        VideoView* video = view();
        if (!video || !video->videoWidget())
            throw std::runtime_error("the double-click started no video");
        // A player made by this double-click is watched from now on; its pipeline has not even
        // started yet.
        FirstFrame* stamp = StampOf(video->videoWidget());
        if (!stamp->isArmed())
            stamp->arm();
        qint64 frame = 0;
        try {
            frame = stamp->wait();
        } catch (const std::runtime_error& e) {
            // Say what the player was doing, so that a stall can be told from a failure.
            const QMediaPlayer* player = video->mediaPlayer();
            throw std::runtime_error(std::string(e.what()) + " (" +
                                     QFileInfo(kMovies[index]).fileName().toStdString() +
                                     ": status " + std::to_string(player->mediaStatus()) +
                                     ", state " + std::to_string(player->playbackState()) +
                                     ", video " + (player->hasVideo() ? "yes" : "no") +
                                     ", error '" + player->errorString().toStdString() + "')");
        }
        const double ms = static_cast<double>(frame - start) / 1e6;
        // What was asked for is what plays.
        if (video->mediaPlayer()->source() != QUrl::fromLocalFile(kMovies[index]))
            throw std::runtime_error("another movie plays: " +
                                     video->mediaPlayer()->source().toString().toStdString());
        return ms;
    }
};

// Milliseconds to a fresh player's first picture in a bare window of the player area's size: from
// the making of the player, as a program without one ready starts a movie, and from the moment
// it is given the movie.
struct FloorSample
{
    double fromMaking = 0;
    double fromSource = 0;
};

FloorSample FloorStart(const QString& movie)
{
    QWidget window;
    window.resize(577, 472);
    auto* widget = new QVideoWidget(&window);
    widget->resize(window.size());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("the bare window was not shown");
    Wait(300);
    FirstFrame* stamp = StampOf(widget);
    stamp->arm();
    const qint64 start = NowNs();
    auto* player = new QMediaPlayer(&window);
    auto* audio = new QAudioOutput(&window);
    player->setAudioOutput(audio);
    player->setVideoOutput(widget);
    const qint64 source = NowNs();
    player->setSource(QUrl::fromLocalFile(movie));
    player->play();
    const qint64 frame = stamp->wait();
    const FloorSample sample{static_cast<double>(frame - start) / 1e6,
                             static_cast<double>(frame - source) / 1e6};
    // Let it go without the wait a playing pipeline's stop costs.
    player->pause();
    Wait(100);
    player->stop();
    return sample;
}

bool PrintRow(const char* name, double subject, double floor, const char* target, bool held)
{
    std::printf("%-52s %9.1f ms %9.1f ms %8.2fx  %-24s %s\n", name, subject, floor, subject / floor,
                target, held ? "PASS" : "FAIL");
    std::fflush(stdout);
    return held;
}

} // namespace

int main(int argc, char** argv)
{
    // Chromium will not start as root with its sandbox on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    Player::registerSchemes();
    QApplication app(argc, argv);
    const int runs = std::max(7, argc > 1 ? std::atoi(argv[1]) : 15);
    try {
        Program program;
        // The first lesson plays; each round switches to the other one while it plays.
        program.play(0);
        Wait(kPlayingMs);
        // The process's first switch and first bare player each pay once for what every later
        // one finds ready; shown, not counted.
        const double firstSwitch = program.play(1);
        Wait(kPlayingMs);
        const FloorSample firstFloor = FloorStart(kMovies[1]);
        std::printf("first switch of the session %.1f ms, first bare player %.1f ms\n", firstSwitch,
                    firstFloor.fromMaking);
        std::vector<double> subjects;
        std::vector<double> floors;
        std::vector<double> givenFloors;
        int playing = 1;
        for (int run = 0; run < runs; ++run) {
            const int next = 1 - playing;
            double subject = 0;
            FloorSample floor;
            // Interleaved, each going first in turn.
            if (run % 2) {
                floor = FloorStart(kMovies[next]);
                subject = program.play(next);
            } else {
                subject = program.play(next);
                floor = FloorStart(kMovies[next]);
            }
            playing = next;
            subjects.push_back(subject);
            floors.push_back(floor.fromMaking);
            givenFloors.push_back(floor.fromSource);
            std::printf("run %d: switch %.1f ms, bare player %.1f ms (%.1f ms from its movie) "
                        "(%s)\n",
                        run + 1, subject, floor.fromMaking, floor.fromSource,
                        qPrintable(QFileInfo(kMovies[next]).fileName()));
            std::fflush(stdout);
            Wait(kPlayingMs);
        }
        const double subject = Median(subjects);
        const double floor = Median(floors);
        const double given = Median(givenFloors);
        std::printf("\n%-52s %12s %12s %9s  %-24s\n", "Figure", "Subject", "Floor", "Ratio",
                    "Target");
        const bool held = PrintRow("video switch, double-click -> first frame", subject, floor,
                                   "<= 1.0x a fresh player", subject <= kTarget * floor);
        std::printf("%-52s %9.1f ms %9.1f ms %8.2fx\n", "(the same, vs a player made beforehand)",
                    subject, given, subject / given);
        return held ? 0 : 1;
    } catch (const std::exception& e) {
        std::printf("video switch: %s\n", e.what());
        return 1;
    }
}
