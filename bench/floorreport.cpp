// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "floorreport.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

std::string FormatTime(double seconds)
{
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    return text;
}

} // namespace

FloorReporter::FloorReporter(std::vector<Figure> figures, Clock clock, std::string aggregate)
    : m_figures(std::move(figures)), m_clock(clock), m_aggregate(std::move(aggregate))
{}

void FloorReporter::ReportRuns(const std::vector<Run>& runs)
{
    // The base class prints the usual console table first; this override only collects results for
    // Finalize.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Single repetitions are kept, and so is the aggregate named in the constructor; every
        // other aggregate, such as mean or stddev, is skipped.
        const bool chosen = run.run_type == Run::RT_Aggregate && run.aggregate_name == m_aggregate;
        if (run.run_type == Run::RT_Aggregate && !chosen)
            continue;
        // Keyed by function name, so repetitions of one benchmark overwrite each other until the
        // chosen aggregate arrives.
        Result& result = m_results[run.run_name.function_name];
        if (run.error_occurred) {
            result.error = run.error_message;
            continue;
        }
        // The chosen aggregate outranks the single repetitions it was taken from.
        if (chosen || !result.aggregate) {
            // Adjusted times are per iteration in the run's own unit; dividing by the unit's
            // multiplier gives seconds, e.g. 5 in milliseconds / 1e3 = 0.005 s.
            result.seconds =
                (m_clock == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime()) /
                benchmark::GetTimeUnitMultiplier(run.time_unit);
            result.aggregate = chosen;
        }
    }
}

void FloorReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fflush(out);
    std::fprintf(out, "\n%-34s %12s %12s %9s  %-22s %s\n", "figure", "subject", "floor", "ratio",
                 "target", "result");
    for (const Figure& figure : m_figures) {
        // operator[] creates a zero entry for a name that never ran, which then prints as not
        // measured.
        const Result& subject = m_results[figure.subject];
        const bool absolute = figure.floor.empty();
        Result floor = absolute ? Result{figure.limit, false, {}} : m_results[figure.floor];
        const std::string error = !subject.error.empty() ? subject.error : floor.error;
        // Requiring both times above zero also keeps every ratio below from dividing by zero.
        const bool measured = error.empty() && subject.seconds > 0 && floor.seconds > 0;
        double ratio = 0;
        bool held = false;
        char target[64];
        if (absolute) {
            // Absolute figures compare against the limit in seconds: a limit of 0.75 and a subject
            // of 0.6 give 0.8, a PASS.
            ratio = measured ? subject.seconds / floor.seconds : 0;
            held = measured && ratio <= 1;
            std::snprintf(target, sizeof target, "time < %s", FormatTime(figure.limit).c_str());
        } else if (figure.kind == Figure::Kind::TimeAtMost) {
            ratio = measured ? subject.seconds / floor.seconds : 0;
            held = measured && ratio <= figure.limit;
            std::snprintf(target, sizeof target, "time <= %.2fx floor", figure.limit);
        } else {
            // Throughput inverts the ratio: a floor of 2 ms and a subject of 1 ms give 2.0, which
            // must reach the limit.
            ratio = measured ? floor.seconds / subject.seconds : 0;
            held = measured && ratio >= figure.limit;
            std::snprintf(target, sizeof target, "speed >= %.2fx floor", figure.limit);
        }
        // Context rows print "-" and never change m_allHeld.
        const bool context = figure.context;
        if (context)
            std::snprintf(target, sizeof target, "(context)");
        else
            m_allHeld = m_allHeld && held;
        std::fprintf(out, "%-34s %12s %12s %8.2fx  %-22s %s\n", figure.name.c_str(),
                     FormatTime(subject.seconds).c_str(),
                     absolute ? "-" : FormatTime(floor.seconds).c_str(), ratio, target,
                     context ? "-"
                     : held  ? "PASS"
                             : "FAIL");
        if (!error.empty())
            std::fprintf(out, "    %s\n", error.c_str());
        else if (!measured)
            std::fprintf(out, "    not measured (filtered out?)\n");
    }
    std::fflush(out);
}

benchmark::internal::Benchmark* AddMinimum(benchmark::internal::Benchmark* benchmark)
{
    // An empty set of repetitions yields 0, which Finalize reports as not measured.
    return benchmark->ComputeStatistics("min", [](const std::vector<double>& values) {
        return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
    });
}

bool InitializeBenchmarks(int argc, char** argv, const std::vector<std::string>& defaults)
{
    // Copied so that data() gives the writable char pointers that args needs, and so those
    // pointers stay valid while Initialize runs.
    std::vector<std::string> flags(defaults);
    std::vector<char*> args{argv[0]};
    for (std::string& flag : flags)
        args.push_back(flag.data());
    // Command-line flags come after the defaults, so they are parsed later and win.
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    // Initialize removes the flags it recognises and lowers count; whatever is left is reported as
    // unknown.
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}
