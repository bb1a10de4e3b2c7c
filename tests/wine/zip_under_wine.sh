#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The portable zip as a user gets it, in a fresh Wine prefix: unpacked, started, looked at and
# driven from outside through the X server Wine draws into.
#   - the window «Доска Гальтона» shows a 784 x 542 picture area whose board (everything below
#     the labels) is pixel for pixel the Linux build's;
#   - Старт animates; a changed dann.txt (CRLF) read through Файл → Читать данные gives the new
#     cup count; closing hands the counter page to the browser (a stand-in);
#   - the same from a folder with a Cyrillic name, under the default and a Russian locale (code
#     page 1252 and 1251);
#   - without dann.txt, Читать данные shows the message box;
#   - readme.txt is the user guide for Windows, in the form Notepad reads.
# Runs inside scripts/in-x-server.sh (on a 1280 x 1024 screen).
# Usage: zip_under_wine.sh ZIP LINUX_GALTONBOARD X11_PROBE COUNTER_HOST
set -euo pipefail
zip=$1
linux_exe=$2
probe=$3
counter_page="${4}drwcou.php?ep=Brennoval&dt=151026"
source "$(dirname "$0")/wine_session.sh"
new_wine_prefix
program=""  # the running program's launcher process

# Starts EXE (a Unix path) and waits for its window; sets $win.
start() {
    "$@" >"$work/program.log" 2>&1 &
    program=$!
    win=$("$probe" find-window "Доска Гальтона" 30000) || fail "no window; it said: $(cat "$work/program.log")"
    wait_for "$probe" picture-area "$win" >/dev/null 2>&1 || fail "no picture area"
    sleep 0.3  # the first frame
}

# Closes the window as a window manager does and waits for the program to end.
close_program() {
    "$probe" close "$win"
    wait_for process_ended "$program" || fail "the program did not end after its window closed"
    wait "$program" || fail "exit status $?; it said: $(cat "$work/program.log")"
    program=""
}

click_menu() {  # index
    local x y
    read -r x y <<<"$("$probe" menu-item "$win" "$1")"
    xdotool mousemove "$x" "$y" click 1
}

# Файл → Читать данные: the menu opens on the click, its first command is taken with the keys.
read_data_file() {
    click_menu 0
    sleep 0.5
    xdotool key Down Return
}

shows_red_balls() {
    [[ $("$probe" count-colour "$win" FF0000) -gt 0 ]]
}

picture_differs_from() {  # checksum
    [[ $("$probe" checksum "$win") != "$1" ]]
}

walls() {  # the grey walls between and beside the cups, counted across one row
    "$probe" runs "$win" 808080 430
}
ten_walls() { [[ $(walls) -eq 10 ]]; }

# The Linux build's board under the same X server, for the comparison.
mkdir -p "$work/linux"
cp "$linux_exe" "$work/linux/GaltonBoard"
printf '100\n6\n2\n' >"$work/linux/dann.txt"
mkdir -p "$work/bin"
printf '#!/bin/sh\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH" start env -u BROWSER "$work/linux/GaltonBoard"
"$probe" save-picture "$win" "$work/linux.ppm"
close_program

# One check of a folder: FOLDER is the unpacked program's folder (Unix path).
check_folder() {
    local folder=$1 locale=$2 runs
    echo "== $(basename "$folder") under LC_ALL=$locale"
    rm -f "$work/opened"
    LC_ALL=$locale start wine "$folder/GaltonBoard.exe"
    read -r _ _ w h <<<"$("$probe" picture-area "$win")"
    [[ "$w $h" == "784 542" ]] || fail "picture area is ${w}x$h, not 784x542"
    "$probe" save-picture "$win" "$work/wine.ppm"
    # Below the labels (whose glyphs come from other fonts): pegs, funnel, walls, cups, floor.
    local below=$(((542 - 40) * 784 * 3))
    cmp -s <(tail -c "$below" "$work/linux.ppm") <(tail -c "$below" "$work/wine.ppm") ||
        fail "the board differs from the Linux build's"
    [[ $(walls) -eq 7 ]] || fail "not 6 cups at start"

    click_menu 1
    wait_for shows_red_balls || fail "no red balls after Старт"
    local before
    before=$("$probe" checksum "$win")
    wait_for picture_differs_from "$before" || fail "the run stands still"

    printf '50\r\n9\r\n5\r\n' >"$folder/dann.txt"
    read_data_file
    wait_for ten_walls || true
    runs=$(walls)
    [[ "$runs" -eq 10 ]] || fail "after reading 9 cups, $((runs - 1)) cups show"
    [[ $("$probe" count-colour "$win" FF0000) -eq 0 ]] || fail "the run went on after the read"
    printf '100\r\n6\r\n2\r\n' >"$folder/dann.txt"

    close_program
    wait_for test -s "$work/opened" || true
    sleep 0.3
    [[ "$(cat "$work/opened" 2>/dev/null)" == "$counter_page" ]] ||
        fail "on close the browser got '$(cat "$work/opened" 2>/dev/null)', not once '$counter_page'"
    wineserver -w
}

use_russian_locale

drive_c=$WINEPREFIX/drive_c
unzip -q "$zip" -d "$drive_c"
plain=$(find "$drive_c" -maxdepth 1 -name 'GaltonBoard-*-windows-x64' -type d)
[[ -f "$plain/GaltonBoard.exe" && -f "$plain/dann.txt" ]] || fail "the zip holds no program folder with dann.txt"
# The readme is the user guide's Windows part, as Notepad of every release reads it: UTF-8 with
# its mark in front, Windows' line ends.
readme=$plain/readme.txt
[[ $(head -c 3 "$readme" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "readme.txt does not begin with the UTF-8 mark"
grep -qv $'\r$' "$readme" && fail "readme.txt has a line without CR LF"
grep -q 'LOCALAPPDATA' "$readme" || fail "readme.txt does not say where the user's dann.txt is"
grep -qF -e '.config/galton-board' -e '<!--' "$readme" && fail "readme.txt holds the Linux part or a mark of the guide"
cyrillic="$drive_c/Доска Гальтона"
cp -r "$plain" "$cyrillic"

check_folder "$plain" C.UTF-8
# Under the default locale Windows' ANSI code page (1252) has no Cyrillic letters; under the
# Russian one (1251) it has.
for locale in C.UTF-8 ru_RU.UTF-8; do
    [[ $locale == ru_RU.UTF-8 ]] && { LC_ALL=$locale wine reg query \
        'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP | grep -q 1251 ||
        fail "Wine does not take code page 1251 for $locale"; }
    check_folder "$cyrillic" $locale
done

echo "== without dann.txt"
rm "$plain/dann.txt"
start wine "$plain/GaltonBoard.exe"
read_data_file
"$probe" find-window GaltonBoard 10000 >/dev/null || fail "no message box for the missing dann.txt"
xdotool key Return
wait_for sh -c "! '$probe' find-window GaltonBoard 0 >/dev/null 2>&1" || fail "the message box did not close"
close_program
echo "ok: the zip under Wine: window, board, run, data file (also in a Cyrillic folder), message, counter page"
