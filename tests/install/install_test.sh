#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, moves the installed prefix somewhere else, and
# runs the installed programs with the source and build folders hidden (an empty file system
# mounted over each in a private mount namespace), so that they can only use what was
# installed. Then checks the installed desktop entry, metadata and manual pages with the
# distribution's own checkers and makes the Debian package, where those tools are present.
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
cmake=$1 build=$2 source=$3 version=$4 id=$5

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Outside both folders, or hiding them would hide the installation too.
work=$(mktemp -d /tmp/tavrino-install-test.XXXXXX)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/dest" "$cmake" --install "$build" --prefix /opt/tavrino >"$work/install.log"
mv "$work/dest/opt/tavrino" "$work/moved"
root=$work/moved

expected=(
    bin/tavrino bin/tavrino-check
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/man/man1/tavrino.1.gz share/man/man1/tavrino-check.1.gz
    share/doc/tavrino/copyright share/doc/tavrino/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for f in "${expected[@]}"; do [ -s "$root/$f" ] || fail "not installed: $f"; done
for f in bin/tavrino bin/tavrino-check; do
    [ -x "$root/$f" ] || fail "not executable: $f"
    # The installed programs must not look for libraries in the build or source folder.
    if readelf -d "$root/$f" | grep -E 'R(UN)?PATH' | grep -qF -e "$build" -e "$source"; then
        fail "$f keeps a library path into the build or source folder"
    fi
done

# A clean page and one with a problem for the checker.
page="$work/pages/clean.html"
mkdir -p "$work/pages" "$work/data"
printf '%s\n' '<!DOCTYPE html>' '<html lang="en">' '<head>' '<meta charset="utf-8">' \
    '<title>Installed</title>' '</head>' '<body>' '<p>Grüße</p>' '</body>' '</html>' >"$page"
printf '%s\n' '<html><body><p>open <b>bold</p></body></html>' >"$work/pages/broken.html"

# Runs a command with the build and source folders hidden when the system allows a private
# mount namespace; otherwise runs it as it is (the library path check above still holds).
# shellcheck disable=SC2016  # the quoted scripts expand in the inner shell
hidden() {
    if [ "${can_hide:-}" = yes ]; then
        unshare --mount --map-root-user --propagation private sh -c \
            'mount -t tmpfs tmpfs "$1" && mount -t tmpfs tmpfs "$2" && shift 2 && exec "$@"' \
            hide "$build" "$source" "$@"
    else
        "$@"
    fi
}
# shellcheck disable=SC2016
if unshare --mount --map-root-user --propagation private sh -c \
    'mount -t tmpfs tmpfs "$0" && [ ! -e "$0/CMakeCache.txt" ]' "$build" 2>/dev/null; then
    can_hide=yes
else
    echo "note: no private mount namespace here; the build folder stays visible" >&2
fi

export TAVRINO_DATA_DIR="$work/data" QT_QPA_PLATFORM=offscreen
cd "$work"

out=$(hidden "$root/bin/tavrino-check" --version) || fail "tavrino-check --version failed"
[ "$out" = "tavrino-check $version" ] || fail "tavrino-check --version printed '$out'"
out=$(hidden "$root/bin/tavrino" --version) || fail "tavrino --version failed"
[ "$out" = "Tavrino $version" ] || fail "tavrino --version printed '$out'"

# Exit codes of the check: 0 for the clean page, 1 for the page with a problem.
while read -r name want; do
    code=0
    hidden "$root/bin/tavrino-check" --check --lang en "$work/pages/$name" >"$work/check.out" 2>&1 </dev/null || code=$?
    [ "$code" = "$want" ] || { fail "tavrino-check --check $name exited $code, not $want"; cat "$work/check.out" >&2; }
done <<'CASES'
clean.html 0
broken.html 1
CASES
hidden "$root/bin/tavrino-check" --cleanup "$page" -o "$work/cleaned.html" || fail "tavrino-check --cleanup failed"
grep -q 'Grüße' "$work/cleaned.html" || fail "the cleaned page lost its text"

# The window, its built-in resources and the browser engine start from the installation:
# still running after a while means it came up (a missing resource or library ends it early).
code=0
QTWEBENGINE_DISABLE_SANDBOX=1 hidden timeout -k 10 15 "$root/bin/tavrino" "$page" >"$work/gui.out" 2>&1 || code=$?
[ "$code" = 124 ] || { fail "the installed tavrino ended with $code before it was stopped"; cat "$work/gui.out" >&2; }

if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$root/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
else
    echo "note: desktop-file-validate missing, desktop entry not validated" >&2
fi
if command -v appstreamcli >/dev/null; then
    out=$(appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" 2>&1) ||
        fail "appstreamcli validate: $out"
else
    echo "note: appstreamcli missing, metadata not validated" >&2
fi
if command -v man >/dev/null && command -v groff >/dev/null; then
    for page in tavrino tavrino-check; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1.gz" 2>&1 >/dev/null) ||
            fail "man $page failed: $warnings"
        [ -z "$warnings" ] || fail "man --warnings $page: $warnings"
    done
else
    echo "note: man or groff missing, manual pages not checked" >&2
fi

# The Debian package, made from the same installation, when the Debian tools are here.
if command -v dpkg-shlibdeps >/dev/null && command -v dpkg-deb >/dev/null; then
    cpack=$(dirname "$cmake")/cpack
    if "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1; then
        deb=$(ls "$work"/package/tavrino_"$version"_*.deb)
        contents=$(dpkg-deb -c "$deb")
        for f in usr/bin/tavrino usr/bin/tavrino-check "usr/share/applications/$id.desktop"; do
            grep -q " \./$f\$" <<<"$contents" || fail "the package lacks /$f"
        done
        # Dependencies read from the programs' libraries, not written by hand.
        dpkg-deb -f "$deb" Depends | grep -q 'libqt6webenginecore6' || fail "package dependencies: $(dpkg-deb -f "$deb" Depends)"
        if command -v lintian >/dev/null; then
            lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { fail "lintian found errors"; cat "$work/lintian.log" >&2; }
        fi
    else
        fail "cpack -G DEB failed"
        cat "$work/cpack.log" >&2
    fi
else
    echo "note: dpkg-shlibdeps missing, the Debian package not made" >&2
fi

[ "$failures" = 0 ] || exit 1
echo "installed, moved and ran from $root"
