# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Sourced by the scripts that start the built program as a user would (the real-window tests and
# the window benchmarks). Builds on shell-session.sh ($work, at_exit, fail, keep_going, finish,
# wait_for, wait_until) and gives them besides:
#   $work      is also the program's configuration home (XDG_CONFIG_HOME), so the user's own
#              ~/.config/galton-board/dann.txt never counts;
#   $app_pid   the program's process once they set it, stopped on exit unless they cleared it;
#   stop_at_end PID...    more processes of theirs (a window manager, an X server, a bus) to stop
#                         on exit, after the program (killed if they hang);
#   stub_browser          puts first on PATH an xdg-open that only writes the pages it is asked
#                         to open into $work/opened, so no real browser ever starts;
#   copy_program EXE DATA copies the program into a folder of its own with dann.txt holding
#                         DATA (it reads the file beside its executable); prints the copy's path.
#   first_picture_area PROBE WIN  waits for the window's first frame and prints its picture area
#                         (x y width height, as x11_probe picture-area); fails as wait_for does.
#   window_manager_running  succeeds once a window manager has taken the screen;
#   move_window PROBE WIN X Y [W H]  moves (and sizes) the window in device pixels and waits until
#                         the X server has it there (its frame's corner at X Y, under a window
#                         manager).
#   choose_from_menu PROBE WIN INDEX [KEY...]  clicks the window's INDEX-th menu bar item as soon
#                         as the window shows it; with KEYs (xdotool key names), waits for the
#                         item's menu to open, presses them and waits for the menu to close.
#   read_data_and_start PROBE WIN [X Y]  Файл, then Читать данные from the keyboard, then Старт, and
#                         the pointer to X Y (default 0 0), off the picture (no highlighted menu
#                         item in it).
#   run_end_checksum PROBE WIN  waits until the window's pixels stand still for a second, as they
#                         do once the run has ended, and prints their checksum; fails after 120 s.
#   shows_whole_flush PROBE WIN CHECKSUM  unmaps and maps the window, which makes Qt flush its
#                         whole backing store, and succeeds if the screen then shows CHECKSUM.
# shellcheck source=shell-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/shell-session.sh"
export XDG_CONFIG_HOME="$work/config"
app_pid=""
session_pids=()
end_program_session() {
    local pid
    if [[ -n "$app_pid" ]]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    for pid in "${session_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    # What has not ended 5 s after it was asked to (a busy Orca can hang on its way out) is killed.
    for pid in "${session_pids[@]}"; do
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
at_exit end_program_session

stop_at_end() {
    session_pids+=("$@")
}

stub_browser() {
    mkdir -p "$work/bin"
    cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
STUB
    chmod +x "$work/bin/xdg-open"
    export PATH="$work/bin:$PATH"
}

copy_program() {
    mkdir -p "$work/galton"
    cp "$1" "$work/galton/GaltonBoard"
    printf '%b' "$2" >"$work/galton/dann.txt"
    echo "$work/galton/GaltonBoard"
}

first_picture_area() {
    wait_for "$1" picture-area "$2" 2>/dev/null
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# A window manager's frame round the window: its left and top widths, none without a manager.
frame_offset() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || true
    if [[ "$extents" =~ =\ ([0-9]+),\ [0-9]+,\ ([0-9]+), ]]; then
        echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
    else
        echo "0 0"
    fi
}

window_at() {  # probe window x y [width height]
    local geometry left top want
    geometry=$("$1" geometry "$2") || return 1
    read -r left top <<<"$(frame_offset "$2")"
    want="$(($3 + left)) $(($4 + top))${5:+ $5 $6}"
    [[ "$geometry" == "$want" || "${geometry% * *}" == "$want" ]]
}

move_window() {
    xdotool windowmove "$2" "$3" "$4"
    [[ $# -lt 6 ]] || xdotool windowsize "$2" "$5" "$6"
    wait_until "the window at ${*:3} (x y [width height])" window_at "$@"
}

no_open_menu() { ! "$1" open-menu "$2"; }

choose_from_menu() {
    local probe=$1 win=$2 index=$3 x y
    shift 3
    wait_until "the menu bar's item $index" "$probe" menu-item "$win" "$index"
    read -r x y <<<"$("$probe" menu-item "$win" "$index")"
    xdotool mousemove "$x" "$y" click 1
    [[ $# -gt 0 ]] || return 0
    wait_until "the menu of the menu bar's item $index to open" "$probe" open-menu "$win"
    xdotool key "$@"
    wait_until "the menu of the menu bar's item $index to close after $*" \
        no_open_menu "$probe" "$win"
}

read_data_and_start() {
    choose_from_menu "$1" "$2" 0 Down Return  # Файл, Читать данные
    choose_from_menu "$1" "$2" 1              # Старт
    xdotool mousemove "${3:-0}" "${4:-0}"
}

run_end_checksum() {
    local last="" now=""
    for _ in $(seq 120); do
        sleep 1
        now=$("$1" checksum "$2")
        [[ "$now" == "$last" ]] && break
        last=$now
    done
    [[ "$now" == "$last" ]] || fail "the run did not end in 120 s"
    echo "$now"
}

shows_whole_flush() {
    xdotool windowunmap --sync "$2"
    xdotool windowmap --sync "$2"
    sleep 0.5
    [[ "$("$1" checksum "$2")" == "$3" ]]
}
