#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the built program in an X server as a user would, checks the window and the board,
# starts a run from the menu bar, closes the window the way a window manager does, and checks
# the exit status and the counter page handed to the browser (a stub xdg-open): none at all for a
# program built with an empty counter host.
#
# Runs inside scripts/in-x-server.sh (on a 1280 x 1024 screen).
# Usage: program_in_x_server.sh GALTONBOARD X11_PROBE COUNTER_HOST
set -euo pipefail
exe=$1
probe=$2
counter_page=${3:+${3}drwcou.php?ep=Brennoval&dt=151026}

source "$(dirname "$0")/../../scripts/program-session.sh"
# Qt hands web pages to xdg-open when it finds one on PATH: this one only writes them down.
stub_browser

env -u BROWSER -u DEFAULT_BROWSER "$exe" >"$work/app.log" 2>&1 &
app_pid=$!

win=$("$probe" find-window "Доска Гальтона" 20000) || fail "no window; program said: $(cat "$work/app.log")"

# Give the first frame a moment to land, then check the picture area and a few board pixels.
area=$(first_picture_area "$probe" "$win") || fail "no picture area in the window"
read -r _ area_y area_w area_h <<<"$area"
[[ "$area_w $area_h" == "784 542" ]] || fail "picture area is ${area_w}x${area_h}, not 784x542"
read -r win_x win_y _ win_h <<<"$("$probe" geometry "$win")"
[[ $((area_y + area_h)) -eq "$win_h" ]] || fail "picture area does not reach the window's bottom"
[[ "$win_x $win_y" == "196 118" ]] || fail "window placed at $win_x,$win_y"

expect_pixel() {  # x y colour what
    local got
    got=$("$probe" pixel "$win" "$1" "$2")
    [[ "$got" == "$3" ]] || fail "$4 at ($1,$2) is $got, not $3"
}
expect_pixel 5 100 FFFF00 "background"
expect_pixel 392 60 808080 "funnel neck"
expect_pixel 392 165 000000 "first peg"
[[ $("$probe" count-colour "$win" FF0000) -eq 0 ]] || fail "red before Start"

# Start from the menu bar: Файл, Старт, ... The second item.
choose_from_menu "$probe" "$win" 1
red_balls() { [[ $("$probe" count-colour "$win" FF0000) -gt 0 ]]; }
wait_for red_balls || fail "no red balls after Start"

# Help while the run goes on: a box captioned with the program's name, centred on the screen,
# answered by Esc.
choose_from_menu "$probe" "$win" 3
box=$("$probe" find-window "$(basename "$exe")" 10000) || fail "no help box named $(basename "$exe")"
read -r box_x box_y box_w box_h <<<"$("$probe" geometry "$box")"
dx=$((2 * box_x + box_w - 1280))
dy=$((2 * box_y + box_h - 1024))
[[ ${dx#-} -le 2 && ${dy#-} -le 2 ]] || fail "help box at $box_x,$box_y (${box_w}x$box_h) is not centred"
before=$("$probe" checksum "$win")
sleep 0.7
[[ $("$probe" checksum "$win") != "$before" ]] || fail "the run stood still behind the help box"
xdotool key Escape
help_box_gone() { ! "$probe" find-window "$(basename "$exe")" 0 >/dev/null 2>&1; }
wait_for help_box_gone || fail "Esc did not answer the help box"

# Close as a window manager does for the close box or Alt+F4.
"$probe" close "$win"
status=0
wait_for process_ended "$app_pid" || fail "the program did not end after its window closed"
wait "$app_pid" || status=$?
app_pid=""
[[ "$status" -eq 0 ]] || fail "exit status $status; program said: $(cat "$work/app.log")"

# The opener runs detached: give it a moment, and a little more to catch a second call.
wait_for test -s "$work/opened" || true
sleep 0.3
if [[ -z "$counter_page" ]]; then
    [[ ! -e "$work/opened" ]] || fail "a build without a counter opened '$(cat "$work/opened")'"
    echo "ok: window, board, run, close and no page on close"
    exit 0
fi
[[ -s "$work/opened" ]] || fail "no page was opened on close"
opened=$(cat "$work/opened")
[[ "$opened" == "$counter_page" ]] || fail "opened '$opened', expected once '$counter_page'"
echo "ok: window, board, run, close and counter page"
