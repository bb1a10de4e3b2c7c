#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A developer's check, not run by the test command (it needs an Xorg server, which Xvfb cannot
# stand in for: Xvfb stacks Xinerama screens at one origin and ignores RandR monitors). Starts an
# Xorg with the dummy driver whose 3840 x 1200 screen is split into two monitors side by side,
# 1280 x 1024 at scale 1 and 2560 x 1200 at the scale given (QT_SCREEN_SCALE_FACTORS; 2 unless
# told), drags the window across and back during a run, and checks that the window keeps its
# logical size (that many times the device pixels on the right, give or take the rounding of a
# fractional scale such as 1.5), that the run goes on both ways and ends, and that what the screen
# shows then is a whole flush of the window's backing store.
# Needs root (or an Xorg allowed to start), xserver-xorg-video-dummy and x11-xserver-utils.
# Usage: window_across_two_screens.sh GALTONBOARD X11_PROBE [RIGHT_SCALE]
set -euo pipefail
exe=$1
probe=$2
scale=${3:-2}
source "$(dirname "$0")/../../scripts/program-session.sh"
stub_browser
galton=$(copy_program "$exe" '150\n8\n5\n')

cat >"$work/xorg.conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "3840x1200" 100.00 3840 3848 3880 3920 1200 1201 1204 1220
    Modeline "1280x1024" 100.00 1280 1288 1320 1360 1024 1025 1028 1040
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1280x1024" "3840x1200"
        Virtual 3840 1200
    EndSubSection
EndSection
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
CONF
Xorg -noreset -config "$work/xorg.conf" -logfile "$work/xorg.log" -novtswitch -sharevts \
    -nolisten tcp -displayfd 3 3>"$work/display" 2>"$work/xorg.err" &
stop_at_end $!
wait_for test -s "$work/display" || fail "Xorg did not start: $(tail -n 5 "$work/xorg.err")"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY QT_QPA_PLATFORM=xcb
output=$(xrandr | awk '/ connected/ { print $1; exit }')
xrandr --fb 3840x1200 --output "$output" --mode 1280x1024 --pos 0x0
xrandr --setmonitor right 2560/677x1200/317+1280+0 none
export QT_SCREEN_SCALE_FACTORS="$output=1;right=$scale"

running() {
    local a b
    a=$("$probe" checksum "$win")
    sleep 1
    b=$("$probe" checksum "$win")
    [[ "$a" != "$b" ]]
}
drag() {  # x positions, then y
    local y=${*: -1} x
    for x in "${@:1:$#-1}"; do
        xdotool windowmove "$win" "$x" "$y"
        sleep 0.2
    done
    sleep 1
}

"$galton" >"$work/app.log" 2>&1 &
app_pid=$!
win=$("$probe" find-window "Доска Гальтона" 20000) || fail "no window: $(cat "$work/app.log")"
move_window "$probe" "$win" 100 100
read_data_and_start "$probe" "$win" 5 1010
sleep 2
read -r _ _ w h <<<"$("$probe" geometry "$win")"
drag 300 600 900 1200 1400 50
read -r _ _ w2 h2 <<<"$("$probe" geometry "$win")"
scaled() {  # device length, logical length: whether the one is the other at the scale, rounded
    awk -v d="$1" -v l="$2" -v s="$scale" 'BEGIN { e = l * s - d; exit !(e > -1 && e < 1) }'
}
{ scaled "$w2" "$w" && scaled "$h2" "$h"; } || fail "on the right ${w2}x$h2, not $scale times ${w}x$h"
running || fail "the run stopped on the way to the right"
drag 1200 900 600 300 100 100
read -r _ _ w3 h3 <<<"$("$probe" geometry "$win")"
[[ $w3 -eq $w && $h3 -eq $h ]] || fail "back on the left ${w3}x$h3, not ${w}x$h"
running || fail "the run stopped on the way back"
last=$(run_end_checksum "$probe" "$win") || fail "the run did not end"
shows_whole_flush "$probe" "$win" "$last" || fail "the screen differs from a whole flush"
"$probe" close "$win"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
echo "ok: dragged across two screens of scales 1 and $scale and back, the run went on"
