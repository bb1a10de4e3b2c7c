#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a window manager (openbox) at fractional scales: after the window is minimised and
# restored, its last column and last row show what the ones beside them show, in every row and
# column, for window sizes that leave an uncovered edge.
# Runs inside scripts/in-x-server.sh on a screen of at least 1400 x 1100.
# Usage: uncovered_edge_minimised.sh GALTONBOARD X11_PROBE
set -euo pipefail
exe=$1
probe=$2
source "$(dirname "$0")/../../scripts/program-session.sh"
source "$(dirname "$0")/scaled_program.sh"
stub_browser
galton=$(copy_program "$exe" '400\n10\n5\n')

openbox --sm-disable >"$work/openbox.log" 2>&1 &
stop_at_end $!
wait_for window_manager_running || true

for scale in 1.75 2.5 3; do
    start_scaled "$galton" "$scale"
    choose_from_menu "$probe" "$win" 1  # Старт
    xdotool mousemove 1500 1150
    # The manager may round a size to the window's size steps; whatever it gives is checked.
    for size in 1000x1000 1003x1011 1387x1051 1005x1037; do
        xdotool windowsize "$win" "${size%x*}" "${size#*x}"
        sleep 0.6
        xdotool windowminimize --sync "$win"
        sleep 0.5
        xdotool windowactivate --sync "$win"
        sleep 0.7
        said=$("$probe" edges "$win" 2>&1) ||
            fail "at $scale, minimised and restored at about $size: $said"
    done
    "$probe" close "$win"
    wait "$app_pid" || fail "the program ended with status $?: $(cat "$work/app.log")"
    app_pid=""
done
echo "ok: the window's edges show what lies beside them after a minimise at 1.75, 2.5 and 3"
