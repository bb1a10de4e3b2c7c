#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary per-user prefix and checks what a desktop needs:
# the program with its sample data file, the launcher, a valid desktop entry and the icon.
# A data file the user wrote survives a second install.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/lib/galton-board/GaltonBoard"
[[ -x "$program" ]] || fail "program not installed at $program"
[[ "$(tr -d '\r' <"$prefix/lib/galton-board/dann.txt")" == $'100\n6\n2' ]] || fail "sample dann.txt"
[[ -x "$prefix/bin/galton-board" ]] || fail "launcher missing"
grep -q '^exec "$here/../lib/galton-board/GaltonBoard"' "$prefix/bin/galton-board" ||
    fail "launcher does not point at the program"
desktop-file-validate "$prefix/share/applications/example.galtonboard.GaltonBoard.desktop" ||
    fail "desktop entry does not validate"
grep -qx 'Name=Доска Гальтона' "$prefix/share/applications/example.galtonboard.GaltonBoard.desktop" || fail "entry name"
[[ -s "$prefix/share/icons/hicolor/scalable/apps/galton-board.svg" ]] || fail "icon missing"

printf '7\n8\n3\n' >"$prefix/lib/galton-board/dann.txt"
cmake --install "$build" --prefix "$prefix" >/dev/null
[[ "$(cat "$prefix/lib/galton-board/dann.txt")" == $'7\n8\n3' ]] || fail "user's dann.txt overwritten"
echo "install layout ok"

# A staged install (DESTDIR, as packagers use it) puts every file under the stage exactly once.
stage=$(mktemp -d)
trap 'rm -rf "$prefix" "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /opt/galton >/dev/null
[[ -x "$stage/opt/galton/lib/galton-board/GaltonBoard" ]] || fail "DESTDIR: program not staged"
[[ -f "$stage/opt/galton/lib/galton-board/dann.txt" ]] || fail "DESTDIR: sample dann.txt not staged"
[[ ! -e /opt/galton ]] || fail "DESTDIR: installed outside the stage"
strays=$(cd "$stage" && find . -path "./opt" -prune -o -print | grep -vx '\.' || true)
[[ -z "$strays" ]] || fail "DESTDIR: files outside the prefix in the stage: $strays"
echo "staged install ok"
