#!/bin/bash
# The lean checker (tavrino-check) as build scripts call it, against Debian's tidy.
#   bench/analysis/lean_check.sh [PAGES]      (default 2000)
# Prints, each in one run side by side:
#  1. one 20 KB page, checked PAGES/40 times one call per check: tavrino-check and
#     `tidy -q -f /dev/null -o /dev/null` (wall seconds per call and processor time);
#  2. a page with 87,000 problems on one line against the same tags one per line;
#  3. a generated site of PAGES pages of about 20 KB: tavrino-check on the folder (one call),
#     tidy once per file, and tidy given all files in one call.
# Needs tidy (apt-get install tidy). Builds in build-analysis-release like compare.sh.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
pages=${1:-2000}
build=${TAVRINO_BENCH_BUILD:-$root/build-analysis-release}
work=${TMPDIR:-/tmp}/tavrino-lean-bench
rm -rf "$work"
mkdir -p "$work/site"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRINO_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target tavrino-check analysis_pagegen -j2 >/dev/null
check=$build/src/tavrino-check
pagegen=$build/bench/analysis/analysis_pagegen

# "wall user+system" of a command, in seconds (the processor time of the shell that runs
# it and of everything it waited for).
timed() {
    local start end t0 t1 me=$BASHPID
    t0=$(awk '{print $14 + $15 + $16 + $17}' "/proc/$me/stat")
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    t1=$(awk '{print $14 + $15 + $16 + $17}' "/proc/$me/stat")
    echo "$(echo "($end - $start) / 1000000000" | bc -l) $(echo "($t1 - $t0) / $(getconf CLK_TCK)" | bc -l)"
}
ratio() { echo "scale=2; $1 / $2" | bc -l; }

"$pagegen" 0.02 "$work/page.html"
echo "== one $(stat -c %s "$work/page.html")-byte page, one call per check"
calls=$((pages / 40))
[ "$calls" -lt 10 ] && calls=10
loop_check() { for _ in $(seq "$calls"); do "$check" "$work/page.html"; done; }
loop_tidy() { for _ in $(seq "$calls"); do tidy -q -f /dev/null -o /dev/null "$work/page.html"; done; }
best_lean="" best_tidy=""
for round in 1 2 3; do  # the two take turns, so that both meet the same load
    read -r lw lc <<<"$(timed loop_check)"
    read -r tw tc <<<"$(timed loop_tidy)"
    if [ -z "$best_lean" ] || [ "$(echo "$lw < $best_lean" | bc -l)" = 1 ]; then best_lean=$lw lean_cpu=$lc; fi
    if [ -z "$best_tidy" ] || [ "$(echo "$tw < $best_tidy" | bc -l)" = 1 ]; then best_tidy=$tw tidy_cpu=$tc; fi
done
printf 'tavrino-check: %.4f s a call (%.4f s CPU)\n' "$(echo "$best_lean / $calls" | bc -l)" "$(echo "$lean_cpu / $calls" | bc -l)"
printf 'tidy:          %.4f s a call (%.4f s CPU)\n' "$(echo "$best_tidy / $calls" | bc -l)" "$(echo "$tidy_cpu / $calls" | bc -l)"
echo "tavrino-check / tidy (wall): $(ratio "$best_lean" "$best_tidy")"

echo "== 87,000 problems on one line against one per line"
awk 'BEGIN { printf "<html><head><title>t</title></head><body>"; for (i = 0; i < 87000; i++) printf "<div>x "; print "</body></html>" }' >"$work/one-line.html"
awk 'BEGIN { print "<html><head><title>t</title></head><body>"; for (i = 0; i < 87000; i++) print "<div>x "; print "</body></html>" }' >"$work/lines.html"
read -r _ one <<<"$(timed "$check" "$work/one-line.html")"
read -r _ many <<<"$(timed "$check" "$work/lines.html")"
printf 'one line: %.2f s CPU, one per line: %.2f s CPU, ratio %s (%s bytes)\n' "$one" "$many" "$(ratio "$one" "$many")" "$(stat -c %s "$work/one-line.html")"

echo "== a site of $pages pages"
for i in $(seq -w 1 "$pages"); do
    d=$work/site/s$((10#$i % 20))
    mkdir -p "$d"
    { cat "$work/page.html"; echo "<p>page $i</p>"; } >"$d/p$i.html"
done
read -r fw fc <<<"$(timed "$check" "$work/site")"
per_file() { find "$work/site" -name '*.html' -print0 | xargs -0 -n1 tidy -q -f /dev/null -o /dev/null; }
read -r pw pc <<<"$(timed per_file)"
all_files() { find "$work/site" -name '*.html' -print0 | xargs -0 tidy -q -f /dev/null -o /dev/null; }
read -r aw ac <<<"$(timed all_files)"
printf 'tavrino-check FOLDER:     %.2f s wall, %.2f s CPU\n' "$fw" "$fc"
printf 'tidy once per file:       %.2f s wall, %.2f s CPU\n' "$pw" "$pc"
printf 'tidy with all files:      %.2f s wall, %.2f s CPU\n' "$aw" "$ac"
echo "tavrino-check / tidy per file (wall): $(ratio "$fw" "$pw")"
echo "tavrino-check / tidy all files (wall): $(ratio "$fw" "$aw")"
