#!/bin/sh
# Times the full HTML check of a generated page against Debian's tidy on the same page.
#   bench/analysis/compare.sh [MEGABYTES]        (default 10)
# Prints both times, the ratio, the check's peak memory against the page size, and the
# check's time on a page twice as large. Times are the best of TAVRINO_BENCH_RUNS runs
# (default 3). Needs tidy (apt-get install tidy) and
# /usr/bin/time.
# Memory: "peak" is the whole process's peak resident set; "added" is that peak minus
# the peak of the same program on a tiny page (the program and its libraries), i.e. the
# memory the check of the page itself takes. Both are given as multiples of the page's
# size in bytes.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
mb=${1:-10}
build=${TAVRINO_BENCH_BUILD:-$root/build-analysis-release}
work=${TMPDIR:-/tmp}/tavrino-analysis-bench
mkdir -p "$work"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRINO_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target analysis_pagegen tavrino-check bench_analysis -j2 >/dev/null

page="$work/page-$mb.html"
page2="$work/page-$((mb * 2)).html"
"$build/bench/analysis/analysis_pagegen" "$mb" "$page"
"$build/bench/analysis/analysis_pagegen" "$((mb * 2))" "$page2"
bytes=$(stat -c %s "$page")
tiny="$work/tiny.html"
printf '<html><head><title>x</title></head><body><p>x</p></body></html>\r\n' >"$tiny"

runs=${TAVRINO_BENCH_RUNS:-3}

# One run: processor time (user + system, in seconds: on a shared machine the wall clock
# mostly measures the other processes) and the peak resident set in KB.
run_once() {
    /usr/bin/time -f "%U %S %M" -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
    # (time puts "Command exited with non-zero status" first when the program failed)
    read -r u s m <<EOT
$(tail -n 1 "$work/time.txt")
EOT
    t=$(echo "$u + $s" | bc -l)
}

# Best of $runs runs and the largest peak.
measure() {
    best="" mem=0
    i=0
    while [ $i -lt "$runs" ]; do
        run_once "$@"
        if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
        [ "$m" -gt "$mem" ] && mem=$m
        i=$((i + 1))
    done
    echo "$best $mem"
}

check=$build/src/tavrino-check
set -- $(measure "$check" --check --lang en "$tiny")
tiny_kb=$2
# The page and the doubled page take turns, so that both meet the same load on the machine.
check_time="" check_kb=0 check2_time=""
i=0
while [ $i -lt "$runs" ]; do
    run_once "$check" --check --lang en "$page"
    if [ -z "$check_time" ] || [ "$(echo "$t < $check_time" | bc -l)" = 1 ]; then check_time=$t; fi
    [ "$m" -gt "$check_kb" ] && check_kb=$m
    run_once "$check" --check --lang en "$page2"
    if [ -z "$check2_time" ] || [ "$(echo "$t < $check2_time" | bc -l)" = 1 ]; then check2_time=$t; fi
    i=$((i + 1))
done
echo "page: $page ($bytes bytes)"
added_kb=$((check_kb - tiny_kb))
echo "check:         ${check_time} s"
echo "memory:        peak ${check_kb} KB = $(echo "scale=2; $check_kb * 1024 / $bytes" | bc) x the page;" \
     "added ${added_kb} KB = $(echo "scale=2; $added_kb * 1024 / $bytes" | bc) x the page" \
     "(tiny page: ${tiny_kb} KB)"
echo "check (2x):    ${check2_time} s, ratio $(echo "scale=2; $check2_time / $check_time" | bc)"
if command -v tidy >/dev/null 2>&1; then
    set -- $(measure tidy -q -f /dev/null -o /dev/null "$page")
    tidy_time=$1
    echo "tidy:          ${tidy_time} s"
    echo "check / tidy:  $(echo "scale=3; $check_time / $tidy_time" | bc)"
else
    echo "tidy:          not installed (apt-get install tidy)"
fi
