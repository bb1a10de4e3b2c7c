#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary per-user prefix and checks what a desktop needs:
# the program with its sample data file, the launcher, a valid desktop entry whose Exec starts the
# program with a login's PATH that lacks the prefix, the icon, and the entry's action that opens the
# user's own data file. A data file the user wrote survives a second install; the README's
# uninstall line leaves nothing behind.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
top=$work
# A folder with a space in its name, as a home folder may have: Exec must quote it.
prefix="$top/my home/.local"

cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/lib/galton-board/GaltonBoard"
[[ -x "$program" ]] || fail "program not installed at $program"
[[ "$(tr -d '\r' <"$prefix/lib/galton-board/dann.txt")" == $'100\n6\n2' ]] || fail "sample dann.txt"
[[ -x "$prefix/bin/galton-board" ]] || fail "launcher missing"
# shellcheck disable=SC2016  # the launcher's own line, $here unexpanded
grep -q '^exec "$here/../lib/galton-board/GaltonBoard"' "$prefix/bin/galton-board" ||
    fail "launcher does not point at the program"
desktop-file-validate "$prefix/share/applications/example.galtonboard.GaltonBoard.desktop" ||
    fail "desktop entry does not validate"
grep -qx 'Name=Доска Гальтона' "$prefix/share/applications/example.galtonboard.GaltonBoard.desktop" || fail "entry name"
# The menu runs Exec with the login's PATH, which holds no ~/.local/bin before the next login.
# (Exec's quoting is the shell's for a path without backslashes.)
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$prefix/share/applications/example.galtonboard.GaltonBoard.desktop")
[[ $exec_line == "\"$prefix/bin/galton-board\"" ]] || fail "desktop entry starts '$exec_line'"
started=$(env PATH=/usr/bin:/bin sh -c "exec $exec_line --version") || fail "Exec=$exec_line did not start"
[[ $started == "galton-board "* ]] || fail "Exec=$exec_line printed '$started'"
[[ -s "$prefix/share/icons/hicolor/scalable/apps/galton-board.svg" ]] || fail "icon missing"

# The entry's action opens the user's own dann.txt through xdg-open (here a stand-in that
# notes what it was given), made from the sample where missing, never over the user's own; a
# relative XDG_CONFIG_HOME counts as unset, as in the program.
desktop="$prefix/share/applications/example.galtonboard.GaltonBoard.desktop"
grep -qx 'Actions=edit-data;' "$desktop" || fail "no action in the desktop entry"
action_exec=$(sed -n '/^\[Desktop Action edit-data\]/,/^\[/s/^Exec=//p' "$desktop")
[[ $action_exec == "\"$prefix/bin/galton-board-data\"" ]] || fail "the action runs '$action_exec'"
mkdir -p "$top/stand-in" "$top/home"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$top/opened" >"$top/stand-in/xdg-open"
chmod +x "$top/stand-in/xdg-open"
edit_data() {
    env -u XDG_CONFIG_HOME HOME="$top/home" PATH="$top/stand-in:/usr/bin:/bin" "$@" sh -c "exec $action_exec"
}
users_file="$top/home/.config/galton-board/dann.txt"
for config in unset relative/config; do
    rm -rf "$top/home/.config" "$top/opened"
    if [[ $config == unset ]]; then edit_data; else edit_data XDG_CONFIG_HOME="$config"; fi ||
        fail "the action failed ($config XDG_CONFIG_HOME)"
    [[ "$(tr -d '\r' <"$users_file")" == $'100\n6\n2' ]] || fail "the user's file is not the sample ($config)"
    [[ "$(cat "$top/opened")" == "$users_file" ]] || fail "xdg-open got '$(cat "$top/opened")'"
done
printf '9\n9\n9\n' >"$users_file"
edit_data XDG_CONFIG_HOME="$top/home/.config" || fail "the action failed on the user's own file"
[[ "$(cat "$users_file")" == $'9\n9\n9' ]] || fail "the action replaced the user's own file"

printf '7\n8\n3\n' >"$prefix/lib/galton-board/dann.txt"
cmake --install "$build" --prefix "$prefix" >/dev/null
[[ "$(cat "$prefix/lib/galton-board/dann.txt")" == $'7\n8\n3' ]] || fail "user's dann.txt overwritten"
echo "install layout ok"

# The README's uninstall line, with ~/.local for the prefix: no file and no link is left.
uninstall=$(sed -n '/^    rm -r ~\/.local\//,/[^\\]$/p' "$source_dir/README.md")
[[ -n $uninstall ]] || fail "no uninstall line (rm -r ~/.local/...) in README.md"
(cd "$top" && eval "${uninstall//\~\/.local/\"\$prefix\"}") || fail "the uninstall line failed"
left=$(find "$prefix" ! -type d)
[[ -z $left ]] || fail "the README's uninstall line leaves: $left"
echo "uninstall ok"

# A staged install (DESTDIR, as packagers use it) puts every file under the stage exactly once.
stage=$work/stage
mkdir "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /opt/galton >/dev/null
[[ -x "$stage/opt/galton/lib/galton-board/GaltonBoard" ]] || fail "DESTDIR: program not staged"
[[ -f "$stage/opt/galton/lib/galton-board/dann.txt" ]] || fail "DESTDIR: sample dann.txt not staged"
[[ ! -e /opt/galton ]] || fail "DESTDIR: installed outside the stage"
strays=$(cd "$stage" && { find . -path "./opt" -prune -o -print | grep -vx '\.' || true; })
[[ -z "$strays" ]] || fail "DESTDIR: files outside the prefix in the stage: $strays"
echo "staged install ok"
