#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the screen shows after a run at fractional scales, where a frame reaches the X server only
# as the changed boxes mapped to logical pixels and back: the same as a whole flush of the
# window's backing store (which unmapping and mapping the window brings), to the last pixel.
# Runs inside scripts/in-x-server.sh on a screen of at least 1400 x 1100.
# Usage: changed_boxes_on_screen.sh GALTONBOARD X11_PROBE [SCALES...]
set -euo pipefail
exe=$1
probe=$2
shift 2
scales=("$@")
[[ ${#scales[@]} -gt 0 ]] || scales=(1.25 1.5 1.75 2.5)
source "$(dirname "$0")/../../scripts/program-session.sh"
source "$(dirname "$0")/scaled_program.sh"
stub_browser
galton=$(copy_program "$exe" '25\n9\n5\n')

for scale in "${scales[@]}"; do
    start_scaled "$galton" "$scale"
    read_data_and_start "$probe" "$win" 1500 1150
    last=$(run_end_checksum "$probe" "$win") || fail "at $scale the run did not end"
    shows_whole_flush "$probe" "$win" "$last" ||
        fail "at $scale the screen after the run differs from a whole flush"
    "$probe" close "$win"
    wait "$app_pid" || fail "the program ended with status $?: $(cat "$work/app.log")"
    app_pid=""
done
echo "ok: the changed boxes reach the screen whole at scales ${scales[*]}"
