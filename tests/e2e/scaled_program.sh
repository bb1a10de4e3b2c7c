# shellcheck shell=bash disable=SC2034,SC2154  # $work, $probe and $app_pid are the sourcing script's
# SPDX-License-Identifier: MIT
# Sourced, after scripts/program-session.sh, by the real-window tests that start the program at a
# scale factor. Needs $probe (the x11_probe). Gives them:
#   start_scaled PROGRAM SCALE   starts it at QT_SCALE_FACTOR=SCALE, sets app_pid and win (its
#                                window) and moves the window to the screen's top-left corner.
start_scaled() {
    QT_SCALE_FACTOR=$2 "$1" >"$work/app.log" 2>&1 &
    app_pid=$!
    win=$("$probe" find-window "Доска Гальтона" 20000) || fail "no window: $(cat "$work/app.log")"
    move_window "$probe" "$win" 0 0
}
