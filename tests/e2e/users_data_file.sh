#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The user's own data file in a real X server: with ~/.config/galton-board/dann.txt written (here
# under a private XDG_CONFIG_HOME) and the program's own file beside it, Файл -> Читать данные
# shows the board of the user's file; closing then opens the counter page, or none at all for a
# program built with an empty counter host.
#
# Runs inside scripts/in-x-server.sh. Usage: users_data_file.sh GALTON_BOARD X11_PROBE COUNTER_HOST
# (GALTON_BOARD may be the installed launcher, galton-board.)
set -euo pipefail
exe=$1
probe=$2
counter_page=${3:+${3}drwcou.php?ep=Brennoval&dt=151026}

source "$(dirname "$0")/../../scripts/program-session.sh"
stub_browser
# GALTON_REAL_HOME=1 (the fresh-root check, as a user of the installed package): the user's own
# ~/.config, as the user would write it.
if [[ ${GALTON_REAL_HOME:-} == 1 ]]; then
    unset XDG_CONFIG_HOME
    config=$HOME/.config
else
    config=$XDG_CONFIG_HOME
fi
mkdir -p "$config/galton-board"
printf '300\n9\n4\n' >"$config/galton-board/dann.txt"

env -u BROWSER -u DEFAULT_BROWSER "$exe" >"$work/app.log" 2>&1 &
app_pid=$!
win=$("$probe" find-window "Доска Гальтона" 20000) || fail "no window; program said: $(cat "$work/app.log")"
area=$(first_picture_area "$probe" "$win") || fail "no picture area in the window"
read -r _ _ _ area_h <<<"$area"
row=$((area_h - 60))  # crosses the cup walls
walls() { "$probe" runs "$win" 808080 "$row"; }
[[ $(walls) -eq 7 ]] || fail "the first board has $(walls) cup walls, not 7 (6 cups)"

# Файл, then its one item from the keyboard.
choose_from_menu "$probe" "$win" 0 Down Return
ten_walls() { [[ $(walls) -eq 10 ]]; }
wait_for ten_walls || fail "after reading, $(walls) cup walls, not 10 (the user's 9 cups)"

"$probe" close "$win"
wait "$app_pid" || fail "exit status $?; program said: $(cat "$work/app.log")"
app_pid=""
sleep 1  # the opener runs detached
if [[ -z "$counter_page" ]]; then
    [[ ! -e "$work/opened" ]] || fail "a build without a counter opened '$(cat "$work/opened")'"
else
    [[ "$(cat "$work/opened" 2>/dev/null)" == "$counter_page" ]] ||
        fail "opened '$(cat "$work/opened" 2>/dev/null)', not once '$counter_page'"
fi
if [[ -n "$counter_page" ]]; then closing="the counter page on close"; else closing="no page on close"; fi
echo "ok: the user's data file read through the menu, $closing"
