// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// Start-up figures of the program against a bare Qt window of the same size: time from process
// start to the first frame, idle memory of the whole process tree (the web engine's helper
// processes included) as PSS, and idle CPU. Runs alternate between the two.
// Also the program's start-up with 10 000 files in share/ against the same with an empty share/.
//
// usage: bench_startup PROGRAM FLOOR [START_RUNS [IDLE_RUNS [IDLE_SECONDS]]]  (under a display)
// Start-up medians take the idle runs' start-ups too.
#include "processtree.h"
#include "tests/support/tempdir.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// MeasureIdle sleeps this long after the first frame and before sampling, so each idle run lasts
// about 5 s plus IDLE_SECONDS beyond its start-up.
constexpr auto kSettle = 5s;         // web views finish loading their pages
// The median start-up passes when it is at most this many times the bare window's median: a floor
// of 0.40 s allows up to 0.80 s.
constexpr double kStartRatio = 2.0;  // first frame against the bare window's
// Only the program's own median idle PSS is checked against this; the floor's PSS is printed for
// its ratio alone.
constexpr double kPssLimitMiB = 220; // held absolutely: the figures here are steady
// WaitForFirstFrame stops waiting after this and returns -1, which the Measure functions turn into
// an exception.
constexpr auto kFirstFrameLimit = 60s;
// Files written into fullShare's share/; their names cycle through eight extensions by i % 8, so
// 1250 of each.
constexpr int kSharedFiles = 10000;

// The child's first-frame value is subtracted from this, so both must be CLOCK_MONOTONIC
// nanoseconds.
long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 12 s and 500 ns give 12000000500.
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// CPU ticks (user + system) of every process in the tree.
long long TreeTicks(pid_t root)
{
    long long total = 0;
    for (const pid_t pid : ProcessTree(root)) {
        // A process that is gone by now gives no line and is skipped.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // The command name in parentheses may hold spaces, so parsing starts two characters past
        // the last ')', which is field 3; fields 14 and 15 are utime and stime in clock ticks.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string field;
        long long utime = 0;
        long long stime = 0;
        // A short line ends the loop early and leaves the missing fields at zero.
        for (int index = 3; index <= 15 && rest >> field; ++index) {
            if (index == 14)
                utime = std::atoll(field.c_str());
            if (index == 15)
                stime = std::atoll(field.c_str());
        }
        total += utime + stime;
    }
    return total;
}

// Start-up runs fill only startSeconds; idle runs fill all three fields.
struct Sample
{
    double startSeconds = 0;
    double pssMiB = 0;
    double cpuPercent = 0;
};

// Forks the program with the folder as its one argument, reads its stdout through a pipe, and on
// destruction tears down its whole process tree; copying is deleted because the destructor kills
// and closes.
class Child
{
public:
    Child(const std::string& program, const std::string& folder)
    {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("pipe failed");
        // Taken before fork, so the measured time includes fork and exec.
        m_started = MonotonicNs();
        m_pid = fork();
        if (m_pid == 0) {
            // Makes the child a group leader, so kill(-m_pid) reaches its whole group.
            setpgid(0, 0);
            // The child prints its first-frame line on stdout, which now feeds the pipe.
            dup2(fds[1], STDOUT_FILENO);
            // The engine's start-up chatter is not ours to show.
            if (const int null = open("/dev/null", O_WRONLY); null >= 0)
                dup2(null, STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl(program.c_str(), program.c_str(), folder.c_str(), static_cast<char*>(nullptr));
            // Leaves the forked copy with exit code 127 without running the parent's atexit
            // handlers or destructors.
            _exit(127);
        }
        // The parent keeps only the read end, so end-of-file can show once no process holds the
        // write end.
        close(fds[1]);
        m_out = fds[0];
    }

    ~Child()
    {
        // Listed once before any signal, so the same pids get the SIGTERM now and the SIGKILL
        // later.
        const std::vector<pid_t> tree = ProcessTree(m_pid);
        kill(-m_pid, SIGTERM);
        // Each listed pid is signalled as well, whatever group it is in.
        for (const pid_t pid : tree)
            kill(pid, SIGTERM);
        // Polls up to 50 times 100 ms, 5 s in all, for the root to exit.
        for (int i = 0; i < 50; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            std::this_thread::sleep_for(100ms);
        }
        // A positive m_pid means the root outlived the grace period, so its group is killed and
        // the root reaped.
        if (m_pid > 0) {
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        // Catches listed processes that ignored SIGTERM; signals to pids already gone have no
        // effect here.
        for (const pid_t pid : tree)
            kill(pid, SIGKILL);
        close(m_out);
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return m_pid; }

    // Seconds from fork to the reported first frame; negative when none came.
    double WaitForFirstFrame()
    {
        // Holds everything read so far, since the line may come split across reads.
        std::string pending;
        const auto deadline = std::chrono::steady_clock::now() + kFirstFrameLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd fd{m_out, POLLIN, 0};
            // The 200 ms poll lets the deadline be rechecked while the child stays silent.
            if (poll(&fd, 1, 200) <= 0)
                continue;
            char chunk[512];
            const ssize_t n = read(m_out, chunk, sizeof chunk);
            // End-of-file or a read error means stdout closed before any frame was reported.
            if (n <= 0)
                return -1;
            pending.append(chunk, static_cast<std::size_t>(n));
            const std::size_t at = pending.find("first-frame ");
            // The figure counts only once its newline has arrived, so the digits after the
            // 12-character prefix are complete; a value of 5200000000 with m_started 4900000000
            // gives 0.3 s.
            if (at != std::string::npos && pending.find('\n', at) != std::string::npos)
                return static_cast<double>(std::atoll(pending.c_str() + at + 12) - m_started) / 1e9;
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    long long m_started = 0;
};

// Seconds from process start to the first frame.
double MeasureStart(const std::string& program, const std::string& folder)
{
    Child child(program, folder);
    const double seconds = child.WaitForFirstFrame();
    if (seconds < 0)
        throw std::runtime_error(program + " showed no frame");
    return seconds;
}

// Memory and CPU of the whole tree once the window has settled.
Sample MeasureIdle(const std::string& program, const std::string& folder, std::chrono::seconds idle)
{
    Child child(program, folder);
    Sample sample;
    sample.startSeconds = child.WaitForFirstFrame();
    if (sample.startSeconds < 0)
        throw std::runtime_error(program + " showed no frame");
    std::this_thread::sleep_for(kSettle);
    // TreePssKiB gives KiB, so dividing by 1024 gives MiB.
    sample.pssMiB = static_cast<double>(TreePssKiB(child.Pid())) / 1024;
    const long long ticks = TreeTicks(child.Pid());
    const auto from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(idle);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    // Percent of one core: 20 ticks at 100 ticks per second over 10 s gives 100 * 20 / 100 / 10 =
    // 2 %.
    sample.cpuPercent = 100.0 * static_cast<double>(TreeTicks(child.Pid()) - ticks) /
                        static_cast<double>(sysconf(_SC_CLK_TCK)) / elapsed;
    return sample;
}

double Median(std::vector<double> values)
{
    // The vector arrives by value, so sorting leaves the caller's order alone; {3, 1, 2, 4} gives
    // (2 + 3) / 2 = 2.5.
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintRow(const char* name, const char* format, double subject, double floor, double ratio,
              const std::string& target, bool held)
{
    char subjectText[32];
    char floorText[32];
    // Both values share one format; text longer than 31 characters is cut off by snprintf.
    std::snprintf(subjectText, sizeof subjectText, format, subject);
    std::snprintf(floorText, sizeof floorText, format, floor);
    std::printf("%-34s %12s %12s %8.2fx  %-22s %s\n", name, subjectText, floorText, ratio,
                target.c_str(), held ? "PASS" : "FAIL");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM FLOOR [START_RUNS [IDLE_RUNS [IDLE_SECONDS]]]\n",
                     argv[0]);
        // Exit code 2 for bad usage keeps it apart from 1, a failed figure or run.
        return 2;
    }
    const std::string program = argv[1];
    const std::string floor = argv[2];
    // Run counts are clamped to at least 1, so non-numeric text, which atoi reads as 0, becomes 1.
    const int startRuns = std::max(1, argc > 3 ? std::atoi(argv[3]) : 12);
    const int idleRuns = std::max(1, argc > 4 ? std::atoi(argv[4]) : 5);
    const std::chrono::seconds idle(argc > 5 ? std::atoi(argv[5]) : 10);
    // Chromium will not start as root with its sandbox on.
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);

    // A program folder as the program expects beside itself.
    const auto programFolder = [](const TempDir& folder) {
        for (const char* sub : {"myfav", "tmp", "share"})
            std::filesystem::create_directory(folder.File(sub));
    };
    // Used for the start-up and idle pairs, with one file in share/.
    const TempDir folder;
    programFolder(folder);
    folder.Write("share/notes.txt", "shared article\n");
    const TempDir emptyShare;
    programFolder(emptyShare);
    const TempDir fullShare;
    programFolder(fullShare);
    const char* const kinds[] = {".txt", ".pdf", ".doc", ".jpg", ".png", ".mp4", ".swf", ".zip"};
    for (int i = 0; i < kSharedFiles; ++i)
        fullShare.Write("share/第" + std::to_string(i) + "课 笔记" + kinds[i % 8],
                        "shared article\n");

    // The start-up runs push their samples first and the idle runs after, an order the idle slices
    // below rely on.
    std::vector<Sample> subjects;
    std::vector<Sample> floors;
    std::vector<double> fullStarts;
    std::vector<double> emptyStarts;
    try {
        // Alternate which goes first, so neither always meets a warmer cache.
        const auto pair = [&](int run, const auto& measure) {
            if (run % 2 == 0) {
                subjects.push_back(measure(program));
                floors.push_back(measure(floor));
            } else {
                floors.push_back(measure(floor));
                subjects.push_back(measure(program));
            }
        };
        // Each start-up run launches four processes: the program and floor pair, then the empty
        // and full share/ pair.
        for (int run = 0; run < startRuns; ++run) {
            pair(run, [&](const std::string& p) {
                return Sample{MeasureStart(p, folder.path()), 0, 0};
            });
            // The share/ pair in the other order from the pair above.
            if (run % 2 == 0) {
                emptyStarts.push_back(MeasureStart(program, emptyShare.path()));
                fullStarts.push_back(MeasureStart(program, fullShare.path()));
            } else {
                fullStarts.push_back(MeasureStart(program, fullShare.path()));
                emptyStarts.push_back(MeasureStart(program, emptyShare.path()));
            }
            std::printf("start-up run %d: %.3f s / %.3f s; share/ of %d files / empty: %.3f s / "
                        "%.3f s\n",
                        run + 1, subjects.back().startSeconds, floors.back().startSeconds,
                        kSharedFiles, fullStarts.back(), emptyStarts.back());
            std::fflush(stdout);
        }
        for (int run = 0; run < idleRuns; ++run) {
            // Even runs measure the program first and odd runs the floor, through pair.
            pair(run, [&](const std::string& p) { return MeasureIdle(p, folder.path(), idle); });
            std::printf("idle run %d: start %.3f s / %.3f s, PSS %.1f / %.1f MiB, CPU %.2f%% / "
                        "%.2f%%\n",
                        run + 1, subjects.back().startSeconds, floors.back().startSeconds,
                        subjects.back().pssMiB, floors.back().pssMiB, subjects.back().cpuPercent,
                        floors.back().cpuPercent);
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::printf("start-up: %s\n", e.what());
        return 1;
    }
    // The last idleRuns entries are the idle samples; the earlier start-up samples have zero PSS
    // and CPU and would pull those medians down.
    const std::vector<Sample> idleSubjects(subjects.end() - idleRuns, subjects.end());
    const std::vector<Sample> idleFloors(floors.end() - idleRuns, floors.end());

    const auto median = [](const std::vector<Sample>& samples, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& s : samples)
            values.push_back(s.*field);
        return Median(values);
    };
    // Taken over all startRuns + idleRuns samples: with 12 and 5 that is 17 values, and the median
    // is the ninth smallest.
    const double start = median(subjects, &Sample::startSeconds);
    const double startFloor = median(floors, &Sample::startSeconds);
    const double pss = median(idleSubjects, &Sample::pssMiB);
    const double pssFloor = median(idleFloors, &Sample::pssMiB);
    const double cpu = median(idleSubjects, &Sample::cpuPercent);
    const double cpuFloor = median(idleFloors, &Sample::cpuPercent);
    const double fullStart = Median(fullStarts);
    const double emptyStart = Median(emptyStarts);

    std::printf("\nmedians of %d start-ups and %d idle runs each (program, then a bare window of "
                "its size)\n",
                startRuns + idleRuns, idleRuns);
    std::printf("%-34s %12s %12s %9s  %-22s %s\n", "figure", "subject", "floor", "ratio", "target",
                "result");
    const bool startHeld = start <= kStartRatio * startFloor;
    const bool pssHeld = pss <= kPssLimitMiB;
    // An absolute limit, below 1 % of one core; the ratio column shows 0 when the floor's CPU is
    // 0, avoiding a division by zero.
    const bool cpuHeld = cpu < 1.0;
    // An empty share/ at 1.00 s allows the full one up to 1.10 s.
    const bool shareHeld = fullStart <= 1.1 * emptyStart;
    PrintRow("start-up to first frame", "%.3f s", start, startFloor, start / startFloor,
             "time <= 2x floor", startHeld);
    PrintRow("idle PSS, whole process tree", "%.1f MiB", pss, pssFloor, pss / pssFloor,
             "PSS <= 220 MiB", pssHeld);
    PrintRow("idle CPU, whole process tree", "%.2f %%", cpu, cpuFloor,
             cpuFloor > 0 ? cpu / cpuFloor : 0, "< 1% of one core", cpuHeld);
    std::printf("\nmedians of %d start-ups each (program with %d files in share/, then with an "
                "empty share/)\n",
                startRuns, kSharedFiles);
    PrintRow("start-up, 10 000 files in share/", "%.3f s", fullStart, emptyStart,
             fullStart / emptyStart, "time <= 1.10x floor", shareHeld);
    // Exit code 0 only when all four figures held.
    return startHeld && pssHeld && cpuHeld && shareHeld ? 0 : 1;
}
