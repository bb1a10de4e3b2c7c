#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The NSIS installer in a fresh Wine prefix: installed silently into the 64-bit Program Files with
# its Start-menu entry, the installed program started and its board shown, then uninstalled
# silently, after which nothing of it is left. Needs the 32-bit Wine (the installer is 32-bit).
# Runs inside scripts/in-x-server.sh.
# Usage: installer_under_wine.sh SETUP_EXE X11_PROBE
set -euo pipefail
setup=$1
probe=$2
source "$(dirname "$0")/wine_session.sh"
new_wine_prefix
title="Доска Гальтона"
folder="$WINEPREFIX/drive_c/Program Files/$title"

echo "== install silently"
wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the installer failed: $(tail -n 5 "$work/setup.log")"
wineserver -w
[[ -f "$folder/GaltonBoard.exe" ]] || fail "nothing in $folder; Program Files (x86) holds: $(ls "$WINEPREFIX/drive_c/Program Files (x86)")"
for file in dann.txt readme.txt Qt6Core.dll platforms/qwindows.dll Uninstall.exe; do
    [[ -f "$folder/$file" ]] || fail "the installer left out $file"
done
entry=$(find "$WINEPREFIX/drive_c" -path "*Start Menu/Programs/$title/$title.lnk" | head -n1)
[[ -n "$entry" ]] || fail "no Start-menu entry «$title»"

echo "== start the installed program"
wine "$folder/GaltonBoard.exe" >"$work/program.log" 2>&1 &
program=$!
win=$("$probe" find-window "$title" 30000) || fail "no window; it said: $(cat "$work/program.log")"
area=""
for _ in $(seq 200); do
    area=$("$probe" picture-area "$win" 2>/dev/null) && break
    sleep 0.05
done
read -r _ _ w h <<<"$area"
[[ "$w $h" == "784 542" ]] || fail "picture area is ${w}x$h, not 784x542"
[[ $("$probe" runs "$win" 808080 430) -eq 7 ]] || fail "not the sample's 6 cups"
"$probe" close "$win"
wait "$program" || fail "exit status $?"
wineserver -w

echo "== uninstall silently"
wine "$folder/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
# It runs on from a copy of itself in the temporary folder.
wineserver -w
[[ ! -e "$folder" ]] || fail "left behind: $(find "$folder" | head)"
[[ -z "$(find "$WINEPREFIX/drive_c" -name "$title*.lnk")" ]] || fail "the Start-menu entry is left"
if wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\GaltonBoard' >/dev/null 2>&1 ||
    wine reg query 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\GaltonBoard' >/dev/null 2>&1; then
    fail "the uninstall entry is left in the registry"
fi
echo "ok: installed, started, uninstalled without a trace"
