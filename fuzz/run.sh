#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (default 60) from the
# seeds in fuzz/corpus/<target> and the findings kept in fuzz/regressions/<target>. Exits non-zero when any target reports a finding; the input
# that caused it is left in <build>/findings/<target>/.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
targets=(package chapterlist str codepage)

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >/dev/null || exit 2
cmake --build "$build" -j"$jobs" || exit 2

# The package target writes two files per input; a memory-backed folder is many times faster.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

status=0
summary=()
for target in "${targets[@]}"; do
    work=$build/corpus/$target
    findings=$build/findings/$target
    log=$build/logs/$target.log
    mkdir -p "$work" "$findings" "$build/logs"
    dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
    echo "fuzz: $target for ${seconds}s"
    seeds=("$root/fuzz/corpus/$target")
    [ -d "$root/fuzz/regressions/$target" ] && seeds+=("$root/fuzz/regressions/$target")
    # New inputs go into the first folder; the seeds and findings in the repository are only read.
    "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 \
        -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" \
        "$work" "${seeds[@]}" >"$log" 2>&1
    rc=$?
    execs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
    corpus=$(find "$work" -type f | wc -l)
    if [ "$rc" -ne 0 ]; then
        status=1
        summary+=("$target: FINDING (exit $rc), ${execs:-?} executions; see $log and $findings")
        tail -n 40 "$log"
    else
        summary+=("$target: clean, ${execs:-?} executions, $corpus inputs in the working corpus")
    fi
done

printf '%s\n' "fuzz summary (${seconds}s per target):" "${summary[@]/#/  }"
exit "$status"
