#!/usr/bin/env bash
# Start to the main window shown, under Xvfb, for Tavrino and Geany in the same run,
# then the open + paint + save figures of a 50 MB file.
# Needs: xvfb, xdotool and geany (apt-get install xdotool geany).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TAVRINO_BUILD_DIR:-$root/build}
runs=${RUNS:-5}
export QTWEBENGINE_DISABLE_SANDBOX=1 TAVRINO_DATA_DIR=$(mktemp -d)

time_until_window() {  # $1 window name pattern, rest: command
    local pattern=$1; shift
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    local pid=$!
    until xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; do sleep 0.01; done
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

inner() {
    local t g
    t=$(for _ in $(seq "$runs"); do time_until_window '^Tavrino$' "$build/src/tavrino"; done | median)
    if command -v geany >/dev/null; then
        g=$(for _ in $(seq "$runs"); do time_until_window 'Geany' geany -i -c "$(mktemp -d)"; done | median)
    else
        g="n/a (geany not installed)"
    fi
    echo "start to window, median of $runs: tavrino ${t} ms, geany ${g} ms"
    "$build/bench/document/bench_open_save" 50
}

if [ "${1:-}" = "--inner" ]; then inner; else
    export TAVRINO_BUILD_DIR=$build RUNS=$runs
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inner
fi
