// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "processtree.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <utility>

namespace {

// The process's command line, for the breakdown that LUMETRA_BENCH_VERBOSE asks for.
std::string CommandLine(pid_t pid)
{
    // cmdline separates the arguments with NUL bytes; they are joined with spaces below.
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text.substr(0, 100);
}

} // namespace

// Takes one snapshot of every (pid, parent) pair, then grows the tree level by level from root.
std::vector<pid_t> ProcessTree(pid_t root)
{
    std::vector<std::pair<pid_t, pid_t>> parents;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            // Non-numeric entries such as "self" parse as 0 and are skipped.
            const pid_t pid = std::atoi(entry->d_name);
            if (pid <= 0)
                continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            // A process that exited after readdir leaves nothing to read and is skipped.
            if (!std::getline(stat, line))
                continue;
            // The command name may hold spaces and parentheses; fields resume after the last ')'.
            std::istringstream rest(line.substr(line.rfind(')') + 2));
            std::string state;
            pid_t parent = 0;
            rest >> state >> parent;
            parents.emplace_back(pid, parent);
        }
        closedir(proc);
    }
    std::vector<pid_t> tree{root};
    // Indexes rather than iterates, because push_back grows the vector during the loop; each pid
    // has one parent, so it is appended at most once.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == tree[i])
                tree.push_back(pid);
    return tree;
}

long long TreePssKiB(pid_t root)
{
    // Any value of the variable turns verbose on, including an empty one.
    const bool verbose = std::getenv("LUMETRA_BENCH_VERBOSE");
    long long total = 0;
    for (const pid_t pid : ProcessTree(root)) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string line;
        // -1 marks a process whose smaps_rollup could not be read, which is skipped rather than
        // counted as zero.
        long long pss = -1;
        long long anon = 0;
        long long file = 0;
        while (std::getline(rollup, line)) {
            // rfind with position 0 is a prefix test; "Pss:" cannot match "Pss_Anon:". atoll skips
            // the spaces and stops at " kB".
            if (line.rfind("Pss:", 0) == 0)
                pss = std::atoll(line.c_str() + 4);
            else if (line.rfind("Pss_Anon:", 0) == 0)
                anon = std::atoll(line.c_str() + 9);
            else if (line.rfind("Pss_File:", 0) == 0)
                file = std::atoll(line.c_str() + 9);
        }
        if (pss < 0)
            continue;
        total += pss;
        if (verbose)
            std::printf("  %7d %8lld KiB (anon %8lld, file %8lld)  %s\n", pid, pss, anon, file,
                        CommandLine(pid).c_str());
    }
    return total;
}

long long TreeUniqueKiB(pid_t root)
{
    const long pageSize = sysconf(_SC_PAGESIZE);
    // Bit 63 of a pagemap entry marks the page present, and bits 0 to 54 hold the frame number.
    constexpr std::uint64_t kPresent = 1ULL << 63;
    constexpr std::uint64_t kFrameMask = (1ULL << 55) - 1;
    std::unordered_set<std::uint64_t> frames;
    // Without the privilege the kernel reports every frame as 0, so no nonzero frame means -1.
    bool anyFrame = false;
    for (const pid_t pid : ProcessTree(root)) {
        const std::string dir = "/proc/" + std::to_string(pid);
        const int pagemap = open((dir + "/pagemap").c_str(), O_RDONLY | O_CLOEXEC);
        if (pagemap < 0)
            continue;
        std::ifstream smaps(dir + "/smaps");
        std::string line;
        unsigned long long start = 0;
        unsigned long long end = 0;
        std::vector<std::uint64_t> entries;
        while (std::getline(smaps, line)) {
            // A mapping's header starts with its address range; its Rss line tells whether any
            // of it is in memory, so the reserved but untouched gigabytes are never read.
            if (std::sscanf(line.c_str(), "%llx-%llx ", &start, &end) == 2)
                continue;
            if (line.rfind("Rss:", 0) != 0 || std::atoll(line.c_str() + 4) == 0)
                continue;
            // For 0x400000-0x402000 with 4096-byte pages: first 1024, count 2, read at offset
            // 8192.
            const std::uint64_t first = start / pageSize;
            const std::uint64_t count = (end - start) / pageSize;
            entries.resize(count);
            const ssize_t bytes = pread(pagemap, entries.data(), count * sizeof(std::uint64_t),
                                        static_cast<off_t>(first * sizeof(std::uint64_t)));
            // Only the entries actually read are used; a failed pread returns -1, which gives no
            // iterations.
            for (ssize_t i = 0; i < bytes / static_cast<ssize_t>(sizeof(std::uint64_t)); ++i) {
                if (!(entries[i] & kPresent))
                    continue;
                const std::uint64_t frame = entries[i] & kFrameMask;
                anyFrame |= frame != 0;
                // The set counts a frame once across every mapping and process.
                frames.insert(frame);
            }
        }
        close(pagemap);
    }
    // 1000 frames × 4096 / 1024 = 4000 KiB.
    return anyFrame ? static_cast<long long>(frames.size()) * pageSize / 1024 : -1;
}
