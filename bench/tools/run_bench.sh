#!/bin/bash
# Multi-file search and replace and the sitemap generator on generated trees.
# Usage: bench/tools/run_bench.sh [BUILD_DIR]   (needs the target tools_tree_run)
# Search-only over 10,000 HTML files (about 200 MB) against grep -rciF, replace-all
# against sed -i on copies of the same tree, and a sitemap of 100,000 files. Each
# measure is the best of three runs with a warm file cache; the ratios are printed.
# The trees live under /tmp and are deleted at the end.
set -euo pipefail
BUILD=${1:-build}
RUN="$BUILD/bench/tools/tools_tree_run"
[ -x "$RUN" ] || { echo "missing $RUN (build the target tools_tree_run)"; exit 2; }
WORK=$(mktemp -d /tmp/tools-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

python3 - "$WORK/tree" <<'PY'
import os, random, sys
root = sys.argv[1]
random.seed(7)
words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt".split()
for d in range(100):
    folder = os.path.join(root, "dir%03d" % d)
    os.makedirs(folder)
    for f in range(100):
        lines = ["<html><head><title>Page %d</title></head><body>" % f]
        size = 0
        while size < 20000:
            ws = random.choices(words, k=12)
            if random.random() < 0.05:
                ws[random.randrange(12)] = random.choice(["needle", "Needle", "NEEDLE"])
            line = "<p>" + " ".join(ws) + "</p>"
            lines.append(line)
            size += len(line) + 2
        lines.append("</body></html>")
        with open(os.path.join(folder, "page%03d.html" % f), "w", newline="") as out:
            out.write("\r\n".join(lines) + "\r\n")
PY
echo "tree: $(find "$WORK/tree" -type f | wc -l) files, $(du -sm "$WORK/tree" | cut -f1) MB"

now() { date +%s.%N; }
best() {  # best of three runs of "$@", in seconds
    local b=""
    for _ in 1 2 3; do
        local t0 t1
        t0=$(now); "$@" > /dev/null 2>&1 || true; t1=$(now)
        b=$(python3 -c "import sys; t=$t1-$t0; b='$b'; print(min(t, float(b)) if b else t)")
    done
    echo "$b"
}
ratio() { python3 -c "print('%.2f' % ($1 / $2))"; }

cat $(find "$WORK/tree" -type f) > /dev/null  # warm the file cache
grep_s=$(best grep -rciF needle "$WORK/tree")
ours_s=$(best "$RUN" search "$WORK/tree" needle)
echo "search-only: grep -rciF ${grep_s}s, tavrino ${ours_s}s, ratio $(ratio "$ours_s" "$grep_s") (goal <= 2)"
"$RUN" search "$WORK/tree" needle | tail -1

# Replace-all: each run gets a fresh copy, so every run replaces the same matches.
sed_best=""; ours_best=""
for _ in 1 2 3; do
    rm -rf "$WORK/a" "$WORK/b"; cp -r "$WORK/tree" "$WORK/a"; cp -r "$WORK/tree" "$WORK/b"; sync
    cat $(find "$WORK/a" "$WORK/b" -type f) > /dev/null
    t0=$(now); find "$WORK/a" -type f -name '*.html' -exec sed -i 's/needle/pin/g' {} +; t1=$(now)
    sed_best=$(python3 -c "t=$t1-$t0; b='$sed_best'; print(min(t, float(b)) if b else t)")
    t0=$(now); "$RUN" replace "$WORK/b" needle pin > "$WORK/replace.txt"; t1=$(now)
    ours_best=$(python3 -c "t=$t1-$t0; b='$ours_best'; print(min(t, float(b)) if b else t)")
done
if diff -rq "$WORK/a" "$WORK/b" > /dev/null; then same=yes; else same=no; fi
echo "replace-all: sed -i ${sed_best}s, tavrino ${ours_best}s, ratio $(ratio "$ours_best" "$sed_best") (goal <= 3); same result as sed: $same"
tail -1 "$WORK/replace.txt"
rm -rf "$WORK/a" "$WORK/b" "$WORK/tree"

# Sitemap of 100,000 files in 100 folders.
python3 - "$WORK/site" <<'PY'
import os, sys
root = sys.argv[1]
for d in range(100):
    folder = root if d == 0 else os.path.join(root, "dir %03d" % d)
    os.makedirs(folder, exist_ok=True)
    for f in range(1000):
        open(os.path.join(folder, "Seite %04d & mehr.html" % f), "w").close()
PY
site_s=$(best "$RUN" sitemap "$WORK/site")
echo "sitemap of 100,000 files: ${site_s}s (goal: a few seconds)"
"$RUN" sitemap "$WORK/site" | tail -1
