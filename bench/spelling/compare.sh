#!/bin/sh
# Checks the visible text of a generated 1 MB page (German and English parts, umlauts,
# entities, tables, a head script) with our checker, and the same words with the
# hunspell program (hunspell -l -d de_DE,en_US) in the same run; prints the medians and
# the ratio, then the cost a key press adds in the Editor view on that page.
#   bench/spelling/compare.sh            (TAVRINO_BENCH_RUNS runs each, default 5)
# Needs the hunspell program (Debian package hunspell, which scripts/setup installs) and a
# Release build (TAVRINO_BENCH_BUILD, default build-bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TAVRINO_BENCH_BUILD:-$root/build-bench}
runs=${TAVRINO_BENCH_RUNS:-5}
work=${TMPDIR:-/tmp}/tavrino-spelling-bench
mkdir -p "$work"
command -v hunspell >/dev/null || { echo "compare.sh: needs the hunspell program (apt-get install hunspell)" >&2; exit 2; }

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRINO_TESTS=OFF -DTAVRINO_BENCH=ON >/dev/null
fi
cmake --build "$build" --target bench_spelling bench_spelling_keys -j2 >/dev/null
bench="$build/bench/spelling/bench_spelling"
bench_keys="$build/bench/spelling/bench_spelling_keys"

"$bench" --write-words "$work/words.txt"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

# hunspell: wall-clock milliseconds per run, dictionaries loaded each time as ours are.
: >"$work/hunspell.txt"
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(date +%s%N)
    hunspell -l -d de_DE,en_US <"$work/words.txt" >"$work/hunspell-out.txt"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000)) >>"$work/hunspell.txt"
    i=$((i + 1))
done
theirs=$(median <"$work/hunspell.txt")

"$bench" --benchmark_filter='BM_CheckWholePage' --benchmark_repetitions="$runs" \
    --benchmark_format=csv 2>/dev/null | grep '^"BM_CheckWholePage/real_time"' | cut -d, -f3 >"$work/ours.txt"
ours=$(median <"$work/ours.txt")

echo "words checked:              $(wc -l <"$work/words.txt") ($(wc -c <"$work/words.txt") bytes of words)"
echo "hunspell flagged:           $(wc -l <"$work/hunspell-out.txt") words"
echo "our check of the 1 MB page: ${ours} ms (median of $runs, dictionaries loaded each run)"
echo "hunspell -l -d de_DE,en_US: ${theirs} ms (median of $runs)"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio ours / hunspell:     %.2f x (goal <= 1.0)\n", a / b }'

# A key press on the 1 MB page: with and without the spelling view.
"$bench_keys" --benchmark_filter='BM_KeyPress' --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | grep '_median"' | cut -d, -f1,3 >"$work/keys.txt"
without=$(grep Without "$work/keys.txt" | cut -d, -f2)
with=$(grep 'WithSpelling' "$work/keys.txt" | cut -d, -f2)
# Each iteration is two key presses (a letter and its deletion).
awk -v a="$with" -v b="$without" 'BEGIN { printf "key press on the 1 MB page: %.0f us with spelling, %.0f us without: spelling adds %.0f us (goal <= 1000)\n", a / 2, b / 2, (a - b) / 2 }'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
