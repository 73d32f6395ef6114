// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// Flash lessons in the real window: memory of the whole process tree (the web engine's helpers
// included) after 10 and after 100 lesson loads, and the first Flash lesson after a Flash course
// was opened against a warm lesson of the same window. Run under a display.
//
// usage: bench_flash [LOADS [WARM_RUNS]]
#include "course/util.h"
#include "platform/player/flashview.h"
#include "platform/player/player.h"
#include "platform/process/processsetup.h"
#include "processtree.h"
#include "window/mainform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr int kPlayLimitMs = 30000;
constexpr int kMemoryEarly = 10;
constexpr double kMemoryRatio = 1.05;
constexpr double kMemoryGrowthMiB = 30;
constexpr double kWarmRatio = 1.3;

QString Movie(int index)
{
    return QStringLiteral(LUMETRA_DEMO_MOVIES_DIR "/lesson%1.swf").arg(index % 3 + 1);
}

void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Plays a movie and returns the milliseconds until its first frame.
double PlayAndWait(Player& player, const QString& movie)
{
    QEventLoop loop;
    const QMetaObject::Connection done =
        QObject::connect(&player, &Player::stateChanged, &loop, [&loop](Player::State state) {
            if (state == Player::State::Playing || state == Player::State::Failed)
                loop.quit();
        });
    QTimer::singleShot(kPlayLimitMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    player.setMovie(movie);
    player.play();
    if (player.state() == Player::State::Loading)
        loop.exec();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(done);
    if (player.state() != Player::State::Playing)
        throw std::runtime_error("the movie did not play: " + movie.toStdString() + " " +
                                 player.errorText().toStdString());
    return ms;
}

struct Memory
{
    double pss = 0;
    double unique = 0; // each page once; negative when pagemap gives no frame numbers
};

Memory MeasureMemory()
{
    return {static_cast<double>(TreePssKiB(getpid())) / 1024,
            static_cast<double>(TreeUniqueKiB(getpid())) / 1024};
}

void PrintMemory(int loads, const Memory& memory)
{
    std::printf("after %d Flash lessons: PSS %.1f MiB, each page once %.1f MiB\n", loads,
                memory.pss, memory.unique);
    std::fflush(stdout);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool PrintRow(const char* name, const char* format, double subject, double floor, double ratio,
              const char* target, bool held)
{
    char subjectText[32];
    char floorText[32];
    std::snprintf(subjectText, sizeof subjectText, format, subject);
    std::snprintf(floorText, sizeof floorText, format, floor);
    std::printf("%-44s %12s %12s %8.2fx  %-22s %s\n", name, subjectText, floorText, ratio, target,
                held ? "PASS" : "FAIL");
    std::fflush(stdout);
    return held;
}

// A program folder with one Flash course for Course1's button, and the window over it.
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
        std::string chapters = "Flash course\r\n";
        for (int i = 0; i < 3; ++i)
            chapters += "\tLesson " + std::to_string(i + 1) + "!@#$ " +
                        QFile::encodeName(Movie(i)).toStdString() + "\r\n";
        const QString package =
            folder.path() + u"/myfav/"_s + form->Course1->property("Hint").toString();
        WritePackage(QFile::encodeName(package).toStdString(), "picture", chapters);
        form->resize(1000, 700);
        form->LeftPC->setCurrentIndex(1);
        form->show();
        Wait(500);
    }
};

// Milliseconds to the first frame: the first Flash lesson 2 s after the course click, the
// second lesson of the same window, and the first lesson of a window that opened no course.
struct WarmSample
{
    double first = 0;
    double warm = 0;
    double unprepared = 0;
    double prepared = -1; // from the click; -1 when not within the 2 s
};

WarmSample MeasureWarmUp()
{
    WarmSample sample;
    {
        Program program;
        QElapsedTimer clock;
        clock.start();
        program.form->Course1Click(program.form->Course1);
        // The learner double-clicks 2 s later; meanwhile note when the runtime was ready.
        while (clock.elapsed() < 2000) {
            Wait(10);
            const FlashView* flash = program.form->Player->findChild<FlashView*>();
            if (sample.prepared < 0 && flash && flash->isPrepared())
                sample.prepared = static_cast<double>(clock.elapsed());
        }
        sample.first = PlayAndWait(*program.form->Player, Movie(0));
        Wait(500);
        sample.warm = PlayAndWait(*program.form->Player, Movie(1));
    }
    {
        Program program;
        sample.unprepared = PlayAndWait(*program.form->Player, Movie(0));
    }
    return sample;
}

} // namespace

int main(int argc, char** argv)
{
    // Chromium will not start as root with its sandbox on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ProcessSetup::prepare();
    QApplication app(argc, argv);
    Player::setFilesDir(QStringLiteral(LUMETRA_PLAYER_FILES_DIR));
    const int loads = std::max(kMemoryEarly + 1, argc > 1 ? std::atoi(argv[1]) : 100);
    const int warmRuns = std::max(1, argc > 2 ? std::atoi(argv[2]) : 5);
    bool held = true;
    try {
        Memory early;
        Memory late;
        {
            Program program;
            Player& player = *program.form->Player;
            for (int load = 1; load <= loads; ++load) {
                PlayAndWait(player, Movie(load));
                Wait(200); // a few frames, as a learner sees at least
                if (load == kMemoryEarly) {
                    Wait(2000);
                    early = MeasureMemory();
                    PrintMemory(load, early);
                } else if (load % 10 == 0 && load != loads) {
                    PrintMemory(load, MeasureMemory());
                }
            }
            Wait(2000);
            late = MeasureMemory();
            PrintMemory(loads, late);
        }
        std::vector<WarmSample> samples;
        for (int run = 0; run < warmRuns; ++run) {
            samples.push_back(MeasureWarmUp());
            std::printf("warm-up run %d: first %.0f ms, warm %.0f ms, without warm-up %.0f ms, "
                        "ready %.0f ms after the click\n",
                        run + 1, samples.back().first, samples.back().warm,
                        samples.back().unprepared, samples.back().prepared);
            std::fflush(stdout);
        }
        const auto median = [&samples](double WarmSample::*field) {
            std::vector<double> values;
            for (const WarmSample& s : samples)
                values.push_back(s.*field);
            return Median(values);
        };
        const double first = median(&WarmSample::first);
        const double warm = median(&WarmSample::warm);
        const double unprepared = median(&WarmSample::unprepared);

        std::printf("\n%-44s %12s %12s %9s  %-22s\n", "Figure", "Subject", "Floor", "Ratio",
                    "Target");
        held &= PrintRow("first Flash lesson 2 s after the course click", "%.0f ms", first, warm,
                         first / warm, "<= 1.3x a warm lesson", first <= kWarmRatio * warm);
        std::printf("%-44s %12.0f %12.0f %8.2fx\n", "(first Flash lesson, no course opened)",
                    unprepared, warm, unprepared / warm);
        // Other programs on the machine that map the same libraries (the web engine's, say)
        // take their share of those pages out of the tree's PSS as they come and go; the target
        // is judged on the tree's pages each counted once, which they cannot move.
        const bool unique = early.unique > 0 && late.unique > 0;
        const double lateMiB = unique ? late.unique : late.pss;
        const double earlyMiB = unique ? early.unique : early.pss;
        held &= PrintRow(
            unique ? "Memory after 100 vs 10 Flash lessons" : "PSS after 100 vs 10 Flash lessons",
            "%.1f MiB", lateMiB, earlyMiB, lateMiB / earlyMiB, "<= 1.05x, +30 MiB",
            lateMiB <= kMemoryRatio * earlyMiB && lateMiB - earlyMiB <= kMemoryGrowthMiB);
        if (unique)
            std::printf("%-44s %8.1f MiB %8.1f MiB %8.2fx\n", "(PSS after 100 vs 10 Flash lessons)",
                        late.pss, early.pss, late.pss / early.pss);
    } catch (const std::exception& e) {
        std::printf("flash: %s\n", e.what());
        return 1;
    }
    return held ? 0 : 1;
}
