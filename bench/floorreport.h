// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// One figure: a benchmark set against its floor, both measured in the same run.
struct Figure
{
    enum class Kind {
        TimeAtMost,       // subject time / floor time <= limit
        ThroughputAtLeast // floor time / subject time >= limit
    };
    std::string name;
    std::string subject; // benchmark names
    std::string floor;   // empty: limit is an absolute time in seconds
    Kind kind;
    double limit;
    bool context = false; // shown for comparison, without a target
};

// Prints the usual console table, then every figure with its floor, the ratio and PASS or FAIL.
// When the benchmarks ran with repetitions, the figures use the aggregate named in the constructor.
class FloorReporter : public benchmark::ConsoleReporter
{
public:
    enum class Clock {
        // The benchmark thread's CPU time, kernel time included: on a shared machine a
        // neighbour's build stretches wall time but not the work done.
        Cpu,
        Wall
    };
    // aggregate: "median", or "min" for benchmarks given that statistic (see AddMinimum).
    FloorReporter(std::vector<Figure> figures, Clock clock, std::string aggregate = "median");

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Whether every figure held; valid after Finalize.
    bool AllHeld() const { return m_allHeld; }

private:
    struct Result
    {
        double seconds = 0;
        bool aggregate = false;
        std::string error;
    };

    std::vector<Figure> m_figures;
    Clock m_clock;
    std::string m_aggregate;
    std::map<std::string, Result> m_results;
    bool m_allHeld = true;
};

// Gives a benchmark the statistic "min", the least of its repetitions.
benchmark::internal::Benchmark* AddMinimum(benchmark::internal::Benchmark* benchmark);

// Initialises Google Benchmark with defaults placed before the command line's own flags, which
// therefore win. False when the command line holds a flag it does not know (already reported).
bool InitializeBenchmarks(int argc, char** argv, const std::vector<std::string>& defaults);
