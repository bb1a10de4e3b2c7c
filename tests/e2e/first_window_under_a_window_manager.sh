#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a real window manager (openbox) on a small screen, the first window lies whole on the
# screen, its frame included, every time, and its picture area keeps its least size: as the
# manager places it by default, and where a rule of the manager's places it elsewhere than the
# program asked (partly off the screen).
# Runs inside scripts/in-x-server.sh; the screen's size is the test's.
# Usage: first_window_under_a_window_manager.sh GALTONBOARD X11_PROBE STARTS
set -euo pipefail
exe=$1
probe=$2
starts=$3
source "$(dirname "$0")/../../scripts/program-session.sh"
stub_browser
galton=$(copy_program "$exe" '100\n6\n2\n')
read -r screen_w screen_h <<<"$(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')"

cat >"$work/elsewhere.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application title="Доска Гальтона">
      <position force="yes"><x>300</x><y>100</y></position>
    </application>
  </applications>
</openbox_config>
RC
wm_pid=""
stop_manager() { [[ -z "$wm_pid" ]] || kill "$wm_pid" 2>/dev/null; }
at_exit stop_manager
manager_running_or_ended() { window_manager_running || process_ended "$wm_pid"; }
start_manager() {  # openbox's own arguments
    if [[ -n "$wm_pid" ]]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    # Under a heavy load the manager's first connection can fail although the server answers
    # other clients: a manager that ended at once is started again, twice.
    for _ in 1 2 3; do
        openbox --sm-disable "$@" >>"$work/openbox.log" 2>&1 &
        wm_pid=$!
        wait_for manager_running_or_ended
        window_manager_running && return 0
        process_ended "$wm_pid" || break
        sleep 0.5
    done
    fail "openbox did not start: $(cat "$work/openbox.log")"
}

frame_extents() { xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,; }
frame_extents_set() { [[ -n "$(frame_extents)" ]]; }
# True once the window's geometry ($now) has been the same for ten looks in a row, 50 ms apart.
stands_still() {
    now=$("$probe" geometry "$win")
    if [[ "$now" == "$last" ]]; then still=$((still + 1)); else still=0; fi
    last=$now
    ((still >= 10))
}

check_starts() {  # how many, how the manager places
    for start in $(seq "$1"); do
        "$galton" >"$work/app.log" 2>&1 &
        app_pid=$!
        win=$("$probe" find-window "Доска Гальтона" 20000) || fail "no window: $(cat "$work/app.log")"
        wait_for frame_extents_set || true
        extents=$(frame_extents)
        [[ -n "$extents" ]] || fail "start $start: the manager set no frame extents"
        read -r left right top bottom <<<"$extents"
        # Placed and framed, the window stands still within a few seconds (half a second without a
        # move counts as still); it must then lie whole on the screen.
        last="" still=0
        wait_for stands_still || true
        read -r x y w h <<<"$now"
        frame="$((x - left)),$((y - top)) to $((x + w + right)),$((y + h + bottom))"
        ((x - left >= 0 && y - top >= 0 && x + w + right <= screen_w && y + h + bottom <= screen_h)) ||
            fail "start $start ($2) on ${screen_w}x$screen_h: the frame lies at $frame"
        read -r _ _ area_w area_h <<<"$("$probe" picture-area "$win")"
        ((area_w >= 300 && area_h >= 313)) || fail "start $start: picture area ${area_w}x$area_h"
        "$probe" close "$win"
        wait "$app_pid" || fail "the program ended with status $?: $(cat "$work/app.log")"
        app_pid=""
    done
}

start_manager
check_starts "$starts" "placed by default"
start_manager --config-file "$work/elsewhere.xml"
check_starts 3 "placed at 300,100 by a rule"
echo "ok: $starts starts and 3 placed elsewhere by a rule on ${screen_w}x$screen_h, the whole frame on the screen every time"
