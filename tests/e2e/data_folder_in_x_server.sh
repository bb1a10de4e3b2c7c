#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# dann.txt is read beside the executable, wherever that lies: the program copied into a folder
# whose name is not valid UTF-8 (the KOI8-R bytes of «Доска») and started from another folder
# that holds a dann.txt of its own reads the file beside it, not the current folder's.
#
# Runs inside scripts/in-x-server.sh.
# Usage: data_folder_in_x_server.sh GALTONBOARD X11_PROBE
set -euo pipefail
exe=$1
probe=$2

source "$(dirname "$0")/../../scripts/program-session.sh"
stub_browser

folder="$work/$(printf '\xe4\xcf\xd3\xcb\xc1')"
mkdir "$folder" "$work/elsewhere"
cp "$exe" "$folder/GaltonBoard"
printf '100\n9\n2\n' >"$folder/dann.txt"          # 9 cups: 10 walls
printf '100\n5\n2\n' >"$work/elsewhere/dann.txt"  # 5 cups: 6 walls

(cd "$work/elsewhere" && exec "$folder/GaltonBoard" >"$work/app.log" 2>&1) &
app_pid=$!
win=$("$probe" find-window "Доска Гальтона" 20000) || fail "no window; program said: $(cat "$work/app.log")"

area=$(first_picture_area "$probe" "$win") || fail "no picture area in the window"
read -r _ _ _ area_h <<<"$area"
# Grey in a band across the cups' walls, below the pegs: more walls, more grey.
walls_grey() { "$probe" count-colour "$win" 808080 $((area_h - 60)) $((area_h - 40)); }
before=$(walls_grey)

# Файл, then its first entry, Читать данные.
choose_from_menu "$probe" "$win" 0 Down Return

walls_changed() { [[ $(walls_grey) != "$before" ]]; }
wait_for walls_changed || true
after=$(walls_grey)
if "$probe" find-window GaltonBoard 0 >/dev/null 2>&1; then
    fail "the program could not read dann.txt beside it (a message box)"
fi
# From 6 cups (the defaults) to 9: more walls; the current folder's 5 would give fewer.
[[ "$after" -gt "$before" ]] ||
    fail "the walls' grey went from $before to $after: not the 9 cups of the file beside the program"
echo "ok: dann.txt read beside the program in a folder named by KOI8-R bytes"
