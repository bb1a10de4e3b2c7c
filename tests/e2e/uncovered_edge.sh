#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# At a scale of 1.75 a 1000-pixel-wide window has a last device column that no widget covers.
# Shrinking the window from 1372 to 1000 pixels during a run must not leave that column showing
# the larger frame: it shows the picture's background.
# Runs inside scripts/in-x-server.sh on a screen of at least 1400 x 1000.
# Usage: uncovered_edge.sh GALTONBOARD X11_PROBE
set -euo pipefail
exe=$1
probe=$2
source "$(dirname "$0")/../../scripts/program-session.sh"
stub_browser
galton=$(copy_program "$exe" '200\n10\n5\n')

QT_SCALE_FACTOR=1.75 "$galton" >"$work/app.log" 2>&1 &
app_pid=$!
win=$("$probe" find-window "Доска Гальтона" 20000) || fail "no window: $(cat "$work/app.log")"
sleep 0.5
xdotool windowmove "$win" 0 0
read -r _ area_y _ area_h <<<"$("$probe" picture-area "$win")"
click_menu() {
    local x y
    read -r x y <<<"$("$probe" menu-item "$win" "$1")"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.3
}
click_menu 0
xdotool key Down Return
sleep 0.3
xdotool windowsize "$win" 1372 $((area_y + area_h))
sleep 0.7
click_menu 1
xdotool mousemove 0 0
sleep 3  # balls and bars all over the wide picture
xdotool windowsize "$win" 1000 $((area_y + area_h))
sleep 1
read -r _ _ width _ <<<"$("$probe" geometry "$win")"
[[ "$width" == 1000 ]] || fail "window is $width pixels wide, not 1000"
for y in $(seq 470 2 530); do
    got=$("$probe" pixel "$win" 999 "$y")
    [[ "$got" == FFFF00 ]] || fail "column 999, row $y shows $got, not the background"
done
"$probe" close "$win"
wait "$app_pid" || fail "the program ended with status $?: $(cat "$work/app.log")"
app_pid=""
echo "ok: the uncovered column shows the background"
