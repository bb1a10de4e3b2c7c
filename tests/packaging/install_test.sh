#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary per-user prefix and checks what a desktop needs:
# the program with its sample data file, the launcher, a valid desktop entry and the icon, and the
# entry's action that opens the user's own data file.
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

# The entry's action opens the user's own dann.txt through xdg-open (here a stand-in that
# notes what it was given), made from the sample where missing, never over the user's own; a
# relative XDG_CONFIG_HOME counts as unset, as in the program.
desktop="$prefix/share/applications/example.galtonboard.GaltonBoard.desktop"
grep -qx 'Actions=edit-data;' "$desktop" || fail "no action in the desktop entry"
action_exec=$(sed -n '/^\[Desktop Action edit-data\]/,/^\[/s/^Exec=//p' "$desktop")
[[ "$action_exec" == galton-board-data ]] || fail "the action runs '$action_exec'"
mkdir -p "$prefix/stand-in" "$prefix/home"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$prefix/opened" >"$prefix/stand-in/xdg-open"
chmod +x "$prefix/stand-in/xdg-open"
edit_data() { env -u XDG_CONFIG_HOME HOME="$prefix/home" PATH="$prefix/stand-in:$PATH" "$@" "$prefix/bin/$action_exec"; }
users_file="$prefix/home/.config/galton-board/dann.txt"
for config in unset relative/config; do
    rm -rf "$prefix/home/.config" "$prefix/opened"
    if [[ $config == unset ]]; then edit_data; else edit_data XDG_CONFIG_HOME="$config"; fi ||
        fail "the action failed ($config XDG_CONFIG_HOME)"
    [[ "$(tr -d '\r' <"$users_file")" == $'100\n6\n2' ]] || fail "the user's file is not the sample ($config)"
    [[ "$(cat "$prefix/opened")" == "$users_file" ]] || fail "xdg-open got '$(cat "$prefix/opened")'"
done
printf '9\n9\n9\n' >"$users_file"
edit_data XDG_CONFIG_HOME="$prefix/home/.config" || fail "the action failed on the user's own file"
[[ "$(cat "$users_file")" == $'9\n9\n9' ]] || fail "the action replaced the user's own file"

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
