#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for the given time.
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]
# Crashing inputs land in fuzz/artifacts/; add each one to tests/data/analysis/fuzz/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-"fuzz_check fuzz_remove_format"}
build=${TAVRINO_FUZZ_BUILD:-$root/build-fuzz}

if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTAVRINO_FUZZ=ON -DTAVRINO_TESTS=OFF -DTAVRINO_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target $targets -j1

mkdir -p "$root/fuzz/artifacts"
for t in $targets; do
    corpus="$build/corpus/$t"
    mkdir -p "$corpus"
    # Seeds: the golden-file inputs and the regression inputs.
    for f in "$root"/tests/data/analysis/*.in.html "$root"/tests/data/analysis/fuzz/*; do
        [ -f "$f" ] && cp "$f" "$corpus/" 2>/dev/null || true
    done
    echo "== $t for $seconds s"
    "$build/fuzz/$t" "$corpus" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
        -max_len=8192 -dict="$root/fuzz/html.dict" -artifact_prefix="$root/fuzz/artifacts/$t-" -print_final_stats=1
done
