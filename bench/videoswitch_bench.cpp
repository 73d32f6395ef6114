// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// Video lessons in the real window against the mpv program itself, both judged on the screen: a
// thread of our own grabs the X root window and says when the new movie's picture is there.
//  - lesson switch: a double-click on the other lesson while one plays, until its first frame is
//    on the screen; mpv: `loadfile ... replace` over its JSON IPC, the same way;
//  - first lesson of a process, double-clicked 2 s after the course click; mpv: the first
//    loadfile of an idle mpv, 2 s after its window showed;
//  - process-tree PSS after 300 switches against after 30;
//  - pause on the screen: from the Space key (through the X server) to a picture that stands
//    still.
// Run under a display at least 1600 pixels wide.
//
// usage: bench_videoswitch [RUNS]       bench_videoswitch --first (one first lesson, printed)
#include "course/util.h"
#include "platform/player/movieengine.h"
#include "platform/player/player.h"
#include "platform/process/processsetup.h"
#include "processtree.h"
#include "window/chaptertreeview.h"
#include "window/mainform.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr int kFrameLimitMs = 10000;
constexpr int kPlayingMs = 400;  // a lesson plays this long before the next switch
constexpr QSize kArea(577, 472); // the course page's player area
const QPoint kPeerAt(1010, 0);   // where mpv's window goes, beside ours

const QString kMovies[2] = {QStringLiteral(LUMETRA_DEMO_MOVIES_DIR "/video1.webm"),
                            QStringLiteral(LUMETRA_DEMO_MOVIES_DIR "/video2.mp4")};

qint64 NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Wait(int milliseconds)
{
    QTest::qWait(milliseconds);
}

// What a screen area shows: the first demo video (a white ball on black), the second (colour
// bars), or something else (the black idle area, a message).
enum class Look { Other, Ball, Bars };

// Grabs a rectangle of the root window over and over on a thread and connection of its own, so
// that the event thread of the program measured is not held up by it.
class ScreenWatch
{
public:
    explicit ScreenWatch(const QRect& area) : m_area(area)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~ScreenWatch()
    {
        m_stop = true;
        m_thread.join();
    }

    // When the area first showed look at or after since (ns), or throws after the limit.
    qint64 waitFor(Look look, qint64 since)
    {
        m_want = static_cast<int>(look);
        m_since = since;
        m_seen = 0;
        if (!QTest::qWaitFor([this] { return m_seen.load() != 0; }, kFrameLimitMs))
            throw std::runtime_error("the picture did not show on the screen");
        m_want = -1;
        return m_seen;
    }
    // When the picture last changed (ns).
    qint64 lastChange() const { return m_lastChange; }

private:
    void run()
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        const Window root = DefaultRootWindow(display);
        quint64 previous = 0;
        while (!m_stop) {
            XImage* image = XGetImage(display, root, m_area.x(), m_area.y(), m_area.width(),
                                      m_area.height(), AllPlanes, ZPixmap);
            const qint64 now = NowNs();
            if (!image)
                continue;
            int white = 0;
            int colour = 0;
            int samples = 0;
            quint64 hash = 1469598103934665603ULL;
            for (int y = 0; y < image->height; y += 2) {
                for (int x = 0; x < image->width; x += 2) {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    hash = (hash ^ pixel) * 1099511628211ULL;
                    const int r = int(pixel >> 16 & 0xff);
                    const int g = int(pixel >> 8 & 0xff);
                    const int b = int(pixel & 0xff);
                    white += r > 200 && g > 200 && b > 200;
                    colour += std::max({r, g, b}) - std::min({r, g, b}) > 60;
                    ++samples;
                }
            }
            XDestroyImage(image);
            if (hash != previous)
                m_lastChange = now;
            previous = hash;
            const double whiteShare = double(white) / samples;
            const double colourShare = double(colour) / samples;
            const Look look = colourShare > 0.3 ? Look::Bars
                              : colourShare < 0.01 && whiteShare > 0.005 && whiteShare < 0.15
                                  ? Look::Ball
                                  : Look::Other;
            if (m_want >= 0 && static_cast<int>(look) == m_want && now >= m_since && !m_seen)
                m_seen = now;
        }
        XCloseDisplay(display);
    }

    QRect m_area;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_want{-1};
    std::atomic<qint64> m_since{0};
    std::atomic<qint64> m_seen{0};
    std::atomic<qint64> m_lastChange{0};
};

Look LookOf(int movie)
{
    return movie == 0 ? Look::Ball : Look::Bars;
}

// A program folder whose first course holds the two demo videos, and the window over it on the
// course page.
struct Program
{
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<ScreenWatch> watch;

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
        form->move(0, 0);
        form->resize(1000, 700);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            throw std::runtime_error("the window was not shown");
        QTabBar* tabs = form->LeftPC->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        Wait(300);
        watch = std::make_unique<ScreenWatch>(
            QRect(form->Player->mapToGlobal(QPoint(0, 0)), form->Player->size()));
    }

    void openCourse()
    {
        QTest::mouseClick(form->Course1, Qt::LeftButton);
        if (lesson(1) == nullptr)
            throw std::runtime_error("the course did not open");
    }

    QTreeWidgetItem* lesson(int index) const
    {
        QTreeWidgetItem* title = form->episodeTV->topLevelItem(0);
        return title && title->childCount() == 2 ? title->child(index) : nullptr;
    }

    // Double-clicks the lesson as a learner does; milliseconds to its first frame on the screen.
    double play(int index)
    {
        QWidget* viewport = form->episodeTV->viewport();
        const QPoint row = form->episodeTV->visualItemRect(lesson(index)).center();
        QCursor::setPos(viewport->mapToGlobal(row));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, row);
        const qint64 start = NowNs();
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, row);
        const qint64 frame = watch->waitFor(LookOf(index), start);
        if (form->Player->state() == Player::State::Failed)
            throw std::runtime_error("the lesson failed: " +
                                     form->Player->errorText().toStdString());
        return double(frame - start) / 1e6;
    }
};

// The mpv program in a window of the player area's size beside ours, driven over its JSON IPC.
class Peer
{
public:
    Peer()
    {
        m_socketPath = m_dir.filePath(u"mpv.socket"_s);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(u"mpv"_s, {u"--no-config"_s, u"--idle=yes"_s, u"--force-window=yes"_s,
                                   u"--input-ipc-server="_s + m_socketPath, u"--no-border"_s,
                                   u"--geometry=%1x%2+%3+%4"_s.arg(kArea.width())
                                       .arg(kArea.height())
                                       .arg(kPeerAt.x())
                                       .arg(kPeerAt.y()),
                                   u"--osc=no"_s, u"--osd-level=0"_s, u"--keep-open=yes"_s,
                                   u"--loop-file=inf"_s, u"--hwdec=no"_s, u"--really-quiet"_s});
        if (!m_process.waitForStarted())
            throw std::runtime_error("mpv did not start (package mpv)");
        if (!QTest::qWaitFor(
                [this] {
                    m_socket.connectToServer(m_socketPath);
                    return m_socket.waitForConnected(100);
                },
                kFrameLimitMs))
            throw std::runtime_error("mpv's IPC socket did not open");
        m_readyAt = NowNs();
        m_watch = std::make_unique<ScreenWatch>(QRect(kPeerAt, kArea));
    }
    ~Peer()
    {
        m_watch.reset();
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    qint64 readyAt() const { return m_readyAt; }

    // Milliseconds from the loadfile to the movie's first frame on the screen.
    double load(int index)
    {
        const QByteArray line =
            QJsonDocument(QJsonObject{{u"command"_s,
                                       QJsonArray{u"loadfile"_s, kMovies[index], u"replace"_s}}})
                .toJson(QJsonDocument::Compact) +
            '\n';
        const qint64 start = NowNs();
        m_socket.write(line);
        m_socket.flush();
        const qint64 frame = m_watch->waitFor(LookOf(index), start);
        m_socket.readAll();
        return double(frame - start) / 1e6;
    }

private:
    QTemporaryDir m_dir;
    QString m_socketPath;
    QProcess m_process;
    QLocalSocket m_socket;
    std::unique_ptr<ScreenWatch> m_watch;
    qint64 m_readyAt = 0;
};

bool PrintRow(const char* name, double subject, double floor, const char* unit, const char* target,
              bool held)
{
    if (floor > 0)
        std::printf("%-58s %9.1f %s %9.1f %s %8.2fx  %-22s %s\n", name, subject, unit, floor, unit,
                    subject / floor, target, held ? "PASS" : "FAIL");
    else
        std::printf("%-58s %9.1f %s %12s %9s  %-22s %s\n", name, subject, unit, "", "", target,
                    held ? "PASS" : "FAIL");
    std::fflush(stdout);
    return held;
}

// One first lesson in this fresh process: the course clicked, 2 s later the lesson.
int FirstLesson()
{
    Program program;
    program.openCourse();
    Wait(2000);
    std::printf("first %.3f\n", program.play(1));
    return 0;
}

double FirstLessonInChild(const QString& self)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {u"--first"_s});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        throw std::runtime_error("the first-lesson process failed");
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype at = out.indexOf("first ");
    if (at < 0)
        throw std::runtime_error("the first-lesson process printed no figure");
    return out.mid(at + 6).trimmed().toDouble();
}

double FirstLoadOfIdlePeer()
{
    Peer peer;
    Wait(2000);
    return peer.load(1);
}

Display* InputDisplay()
{
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

// A click through the X server, as a mouse gives it: the movie gets the keyboard.
void ClickAt(const QPoint& at)
{
    Display* display = InputDisplay();
    XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// Space through the X server, as a keyboard gives it.
void PressSpace()
{
    Display* display = InputDisplay();
    const KeyCode code = XKeysymToKeycode(display, XK_space);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

// Milliseconds from the key to the last change of the picture, once it stood still for 600 ms.
double PauseOnScreen(Program& program)
{
    const qint64 start = NowNs();
    PressSpace();
    const bool still = QTest::qWaitFor(
        [&] { return NowNs() - std::max(program.watch->lastChange(), start) > 600'000'000LL; },
        kFrameLimitMs);
    if (!still || !program.form->Player->currentEngine()->isPaused())
        throw std::runtime_error("the picture did not stand still after Space");
    return double(std::max(program.watch->lastChange(), start) - start) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Chromium will not start as root with its sandbox on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ProcessSetup::prepare();
    QApplication app(argc, argv);
    try {
        if (argc > 1 && qstrcmp(argv[1], "--first") == 0)
            return FirstLesson();
        const int runs = std::max(9, argc > 1 ? std::atoi(argv[1]) : 9);
        bool held = true;
        std::printf("%-58s %12s %12s %9s  %-22s\n", "Figure", "Subject", "Floor", "Ratio",
                    "Target");

        // First lessons, each in a fresh process, in turns with a fresh mpv.
        std::vector<double> firsts;
        std::vector<double> peerFirsts;
        for (int run = 0; run < 5; ++run) {
            firsts.push_back(FirstLessonInChild(QCoreApplication::applicationFilePath()));
            peerFirsts.push_back(FirstLoadOfIdlePeer());
            std::printf("first lesson %d: %.1f ms, idle mpv's first loadfile %.1f ms\n", run + 1,
                        firsts.back(), peerFirsts.back());
        }

        Program program;
        Peer peer;
        program.openCourse();
        program.play(0);
        peer.load(0);
        Wait(kPlayingMs);
        std::vector<double> switches;
        std::vector<double> peerSwitches;
        int playing = 0;
        for (int run = 0; run < 2 * runs; ++run) {
            const int next = 1 - playing;
            // In turns, each going first in turn.
            double subject = 0;
            double floor = 0;
            if (run % 2) {
                floor = peer.load(next);
                subject = program.play(next);
            } else {
                subject = program.play(next);
                floor = peer.load(next);
            }
            playing = next;
            switches.push_back(subject);
            peerSwitches.push_back(floor);
            Wait(kPlayingMs);
        }
        held &= PrintRow("lesson switch, double-click -> first frame on screen", Median(switches),
                         Median(peerSwitches), "ms", "<= 1.0x mpv loadfile",
                         Median(switches) <= Median(peerSwitches));
        held &=
            PrintRow("first lesson, 2 s after the course click", Median(firsts), Median(peerFirsts),
                     "ms", "<= 1.5x idle mpv", Median(firsts) <= 1.5 * Median(peerFirsts));

        // Pause on the screen: the movie gets the keyboard from a click on it.
        if (playing != 0) {
            program.play(0);
            playing = 0;
        }
        Player* player = program.form->Player;
        ClickAt(player->mapToGlobal(QPoint(player->width() / 2, player->height() / 3)));
        Wait(500);
        std::vector<double> pauses;
        for (int run = 0; run < runs; ++run) {
            pauses.push_back(PauseOnScreen(program));
            PressSpace();
            Wait(kPlayingMs + 300);
        }
        held &= PrintRow("pause on screen, Space -> still picture (median)", Median(pauses), 0,
                         "ms", "<= 100 ms", Median(pauses) <= 100);

        // Memory over many switches.
        int done = int(switches.size());
        const auto switchUntil = [&](int count) {
            for (; done < count; ++done) {
                playing = 1 - playing;
                program.play(playing);
                Wait(100);
            }
            Wait(2000);
            return double(TreePssKiB(getpid())) / 1024.0;
        };
        const double after30 = switchUntil(30);
        const double after300 = switchUntil(300);
        held &= PrintRow("process-tree PSS after 300 vs after 30 switches", after300, after30,
                         "MiB", "<= 1.05x", after300 <= 1.05 * after30);
        return held ? 0 : 1;
    } catch (const std::exception& e) {
        std::printf("video lessons: %s\n", e.what());
        return 1;
    }
}
