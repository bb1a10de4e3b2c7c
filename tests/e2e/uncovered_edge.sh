#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# At fractional scales the X window can be a device column wider and a row taller than its
# widgets cover. Whatever happens to the window during a run (grown, shrunk, another window laid
# over its edge and taken away, unmapped and mapped again), its last column and last row show
# what the ones beside them show, in every row and column: the menu's colour beside the menu
# bar, the picture's background beside the picture.
# Runs inside scripts/in-x-server.sh on a screen of at least 1400 x 1100.
# Usage: uncovered_edge.sh GALTONBOARD X11_PROBE [SCALES...]
set -euo pipefail
exe=$1
probe=$2
shift 2
scales=("$@")
[[ ${#scales[@]} -gt 0 ]] || scales=(1.75 2.5 3)
source "$(dirname "$0")/../../scripts/program-session.sh"
source "$(dirname "$0")/scaled_program.sh"
stub_browser
galton=$(copy_program "$exe" '400\n10\n5\n')

check_edges() {  # what was done
    local said
    said=$("$probe" edges "$win" 2>&1) || fail "at $scale, $1: $said"
}

for scale in "${scales[@]}"; do
    start_scaled "$galton" "$scale"
    choose_from_menu "$probe" "$win" 1  # Старт
    xdotool mousemove 1500 1150
    sleep 1
    # Widths and heights that leave an uncovered column or row at these scales, in an order that
    # grows and shrinks (and no width at which a label reaches the edge); the run goes on only
    # until the first resize.
    for size in 1372x1030 1000x1000 1391x1090 1003x1011 1387x1051 1005x1037; do
        w=${size%x*}
        h=${size#*x}
        xdotool windowsize "$win" "$w" "$h"
        sleep 0.6
        read -r _ _ got_w got_h <<<"$("$probe" geometry "$win")"
        [[ "$got_w" == "$w" && "$got_h" == "$h" ]] || fail "window is ${got_w}x$got_h, not $size"
        check_edges "resized to $size"
        "$probe" cover $((w - 50)) 0 100 $((h + 50)) 300
        sleep 0.4
        check_edges "covered and uncovered at $size"
        xdotool windowunmap --sync "$win"
        xdotool windowmap --sync "$win"
        sleep 0.4
        check_edges "unmapped and mapped at $size"
    done
    "$probe" close "$win"
    wait "$app_pid" || fail "the program ended with status $?: $(cat "$work/app.log")"
    app_pid=""
done
echo "ok: the window's edges show what lies beside them at scales ${scales[*]}"
