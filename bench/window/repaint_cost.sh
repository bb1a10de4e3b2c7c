#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a run costs the user's machine per tick, in an X server of its own: the CPU time of the
# program and of the X server during a run at speed 5 (a tick every 60 ms), beside a minimal Qt 6
# window that moves six balls per 60 ms tick and repaints only their old and new boxes (the
# floor), and the peak resident memory of both. Program and floor are measured in turn, each
# round afresh, and the medians are compared.
# Goal: at every size, program / floor <= 1.5 for the process and for the X server; peak memory
# at 3840 x 2160 <= 1.1 times the floor's.
#
# Usage: bench/window/repaint_cost.sh [BUILD_DIR] [ROUNDS] [SECONDS]
#        (default: build, 5 rounds, 8 seconds measured per round)
set -euo pipefail
cd "$(dirname "$0")/../.."
if [[ -z "${GALTON_IN_X_SERVER:-}" ]]; then
    # Room for a 3840 x 2160 picture area under the menu bar.
    export GALTON_XVFB_SCREEN=4000x2400x24
    exec scripts/in-x-server.sh bench/window/repaint_cost.sh "$@"
fi
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
seconds=${3:-8}
exe=$build/app/GaltonBoard
floor=$build/bench/window/minimal_window
probe=$build/tools/x11_probe
for f in "$exe" "$floor" "$probe"; do
    [[ -x "$f" ]] || { echo "missing $f: build first (cmake --build $build)" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }

source scripts/program-session.sh
stub_browser
# A run far longer than any measurement.
galton=$(copy_program "$exe" '100000\n10\n5\n')

# CPU time of all of a process's threads in nanoseconds, as the scheduler counts it: finer than
# the clock ticks of /proc/PID/stat.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# CPU milliseconds per 60 ms tick of the process and of the X server over $seconds, then the
# process's peak memory; appended to $work/<name>.{app,x,kb}.
measure() {  # name pid
    local a0 x0 t0 a1 x1 t1
    a0=$(cpu_ns "$2")
    x0=$(cpu_ns "$GALTON_XVFB_PID")
    t0=$(date +%s.%N)
    sleep "$seconds"
    a1=$(cpu_ns "$2")
    x1=$(cpu_ns "$GALTON_XVFB_PID")
    t1=$(date +%s.%N)
    per_tick() { awk -v d="$1" -v t0="$t0" -v t1="$t1" \
        'BEGIN {printf "%.3f\n", d / 1e6 / ((t1 - t0) / 0.060)}'; }
    per_tick "$((a1 - a0))" >>"$work/$1.app"
    per_tick "$((x1 - x0))" >>"$work/$1.x"
    peak_kb "$2" >>"$work/$1.kb"
}

close_window() {  # window
    "$probe" close "$1"
    wait "$app_pid" || true
    app_pid=""
}

run_program() {  # name width height scale
    QT_SCALE_FACTOR=$4 "$galton" >/dev/null 2>&1 &
    app_pid=$!
    local win area_y
    win=$("$probe" find-window "Доска Гальтона" 20000)
    read -r _ area_y _ _ <<<"$(first_picture_area "$probe" "$win")"
    # Sizes are device pixels; the picture area is width x height logical pixels. The window
    # must lie wholly on the screen for the probe to read it.
    move_window "$probe" "$win" 0 0 "$(($2 * $4))" "$(($3 * $4 + area_y))"
    read_data_and_start "$probe" "$win"
    sleep 2  # past the launch phase: every slot that will fly is in flight
    measure "$1.galton" "$app_pid"
    close_window "$win"
}

run_floor() {  # name width height scale
    QT_SCALE_FACTOR=$4 "$floor" "$2" "$3" --animate >/dev/null 2>&1 &
    app_pid=$!
    local win
    win=$("$probe" find-window "Minimal window" 20000)
    sleep 2
    measure "$1.floor" "$app_pid"
    close_window "$win"
}

cases=("784 542 1" "1920 1080 1" "3840 2160 1" "1920 1080 2")
for c in "${cases[@]}"; do
    read -r w h s <<<"$c"
    name="${w}x${h}@$s"
    for _ in $(seq "$rounds"); do
        run_program "$name" "$w" "$h" "$s"
        run_floor "$name" "$w" "$h" "$s"
    done
done

printf '%s: CPU ms per 60 ms tick (median of %s rounds of %s s) and peak memory\n' \
    "speed 5, 10 cups" "$rounds" "$seconds"
printf '%-16s %9s %9s %6s   %9s %9s %6s   %8s %8s %6s\n' "picture area" "program" "floor" \
    "ratio" "X(prog)" "X(floor)" "ratio" "MB prog" "MB floor" "ratio"
for c in "${cases[@]}"; do
    read -r w h s <<<"$c"
    name="${w}x${h}@$s"
    ga=$(median <"$work/$name.galton.app")
    fa=$(median <"$work/$name.floor.app")
    gx=$(median <"$work/$name.galton.x")
    fx=$(median <"$work/$name.floor.x")
    gk=$(median <"$work/$name.galton.kb")
    fk=$(median <"$work/$name.floor.kb")
    label="$w x $h"
    [[ "$s" == 1 ]] || label="$label, x$s"
    printf '%-16s %9s %9s %6s   %9s %9s %6s   %8s %8s %6s\n' "$label" "$ga" "$fa" \
        "$(ratio "$ga" "$fa")" "$gx" "$fx" "$(ratio "$gx" "$fx")" \
        "$((gk / 1024))" "$((fk / 1024))" "$(ratio "$gk" "$fk")"
done
echo "goal: CPU ratios <= 1.5 at every size; memory ratio <= 1.1 at 3840 x 2160"
