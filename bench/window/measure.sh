#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures, in its own Xvfb, the program beside a minimal Qt 6 window (bench/window):
#  - time from process start to the first frame on screen (median of several starts each);
#  - peak resident memory: the program over a full 100-ball run at speed 5, the minimal window
#    shown for a few seconds.
# Goal: both within 1.2 times the minimal window.
#
# Usage: bench/window/measure.sh [BUILD_DIR] [STARTS]   (default: build, 15 starts each)
set -euo pipefail
cd "$(dirname "$0")/../.."
# Everything below runs in an X server of its own.
[[ -n "${GALTON_IN_X_SERVER:-}" ]] || exec scripts/in-x-server.sh bench/window/measure.sh "$@"
build=$(cd "${1:-build}" && pwd)
starts=${2:-15}
exe=$build/app/GaltonBoard
minimal=$build/bench/window/minimal_window
first_frame=$build/bench/window/first_frame
probe=$build/tools/x11_probe
for f in "$exe" "$minimal" "$first_frame" "$probe"; do
    [[ -x "$f" ]] || { echo "missing $f: build first (cmake --build $build)" >&2; exit 1; }
done

source scripts/program-session.sh
stub_browser  # web pages opened on close go nowhere
galton=$(copy_program "$exe" '100\n6\n5\n')

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

# One start of each first, to warm the file cache; then alternate so both see the same machine.
"$first_frame" "Доска Гальтона" "$galton" >/dev/null
"$first_frame" "Minimal window" "$minimal" >/dev/null
for _ in $(seq "$starts"); do
    "$first_frame" "Доска Гальтона" "$galton" >>"$work/galton.ms"
    "$first_frame" "Minimal window" "$minimal" >>"$work/minimal.ms"
done
galton_ms=$(median <"$work/galton.ms")
minimal_ms=$(median <"$work/minimal.ms")

# Peak memory of the minimal window, shown for three seconds.
/usr/bin/time -f %M -o "$work/minimal.kb" "$minimal" &
app_pid=$!
win=$("$probe" find-window "Minimal window" 20000)
sleep 3
"$probe" close "$win"
wait "$app_pid"
app_pid=""

# Peak memory of the program over a whole run: read dann.txt (100 balls, 6 cups, speed 5) from
# the File menu, start, and wait until every ball has arrived and the run has stopped.
/usr/bin/time -f %M -o "$work/galton.kb" "$galton" &
app_pid=$!
win=$("$probe" find-window "Доска Гальтона" 20000)
read_data_and_start "$probe" "$win"
run_start=$(date +%s)
# At speed 5 the run is 563 ticks of 60 ms; the balls in flight are red above the cups (y < 346).
sleep 30
while [[ $("$probe" count-colour "$win" FF0000 0 346) -gt 0 ]]; do
    (($(date +%s) - run_start < 120)) || { echo "the run did not end" >&2; exit 1; }
    sleep 0.5
done
sleep 4  # the 50 ticks after the last arrival, until the timer stops
"$probe" close "$win"
wait "$app_pid"
app_pid=""
run_s=$(($(date +%s) - run_start))

galton_kb=$(tail -n1 "$work/galton.kb")
minimal_kb=$(tail -n1 "$work/minimal.kb")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "first frame on screen (median of $starts starts):"
echo "  GaltonBoard     ${galton_ms} ms"
echo "  minimal window  ${minimal_ms} ms"
echo "  ratio           $(ratio "$galton_ms" "$minimal_ms")  (goal <= 1.2)"
echo "peak resident memory:"
echo "  GaltonBoard, full 100-ball run at speed 5 (${run_s} s)  $((galton_kb / 1024)) MB (${galton_kb} kB)"
echo "  minimal window, shown 3 s                          $((minimal_kb / 1024)) MB (${minimal_kb} kB)"
echo "  ratio           $(ratio "$galton_kb" "$minimal_kb")  (goal <= 1.2)"
