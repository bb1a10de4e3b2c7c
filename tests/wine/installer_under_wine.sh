#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The NSIS installer under Wine, in a fresh prefix for each of two locales: the default one (code
# page 1252, no Cyrillic) and a Russian one (1251). In each: installed silently into the 64-bit
# Program Files with its two Start-menu entries; the program started through its entry (a
# shortcut whose target the code page could garble) and its board and icon shown; the data entry
# opening the user's own dann.txt in Notepad, made from the sample. Under 1252 also: a dann.txt edited in
# the program's folder survives a reinstall, and the uninstaller keeps it (and nothing else).
# Under 1251: the uninstaller leaves nothing. Needs the 32-bit Wine (the installer is 32-bit).
# Runs inside scripts/in-x-server.sh.
# Usage: installer_under_wine.sh SETUP_EXE X11_PROBE
set -euo pipefail
setup=$1
probe=$2
source "$(dirname "$0")/wine_session.sh"
title="Доска Гальтона"
data_entry="Доска Гальтона — данные (dann.txt)"
sample=$'100\r\n6\r\n2\r\n'

holds() {  # FILE BYTES: the file holds exactly these bytes (line ends included)
    [[ -f "$1" && "$(cat "$1"; echo .)" == "$2." ]]
}

use_russian_locale

install_silently() {
    wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the installer failed: $(tail -n 5 "$work/setup.log")"
    wineserver -w
    [[ -f "$folder/GaltonBoard.exe" ]] ||
        fail "nothing in $folder; Program Files holds: $(ls "$WINEPREFIX/drive_c/Program Files")"
    for file in GaltonBoardData.exe dann.txt readme.txt Qt6Core.dll platforms/qwindows.dll \
        licenses/LICENSE licenses/Qt-third-party-FreeType.txt Uninstall.exe; do
        [[ -f "$folder/$file" ]] || fail "the installer left out $file"
    done
    # The uninstall list's name, whatever the code page (the 32-bit installer writes the 32-bit
    # view of the registry). Exported, as reg query would print it in the console's code page.
    local key name=""
    for key in 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\GaltonBoard' \
        'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\GaltonBoard'; do
        rm -f "$work/entry.reg"
        wine reg export "$key" "$(windows_path "$work/entry.reg")" /y >/dev/null 2>&1 || continue
        name=$(iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r' | sed -n 's/^"DisplayName"="\(.*\)"$/\1/p')
        [[ -n "$name" ]] && break
    done
    [[ "$name" == "$title" ]] || fail "the uninstall entry is named '$name', not «$title»"
}

entry() {  # the Start-menu entry NAME's .lnk (Unix path)
    local lnk
    lnk=$(find "$WINEPREFIX/drive_c" -path "*Start Menu/Programs/$title/$1.lnk" | head -n1)
    [[ -n "$lnk" ]] || fail "no Start-menu entry «$1»"
    echo "$lnk"
}

# As a click in the Start menu does: the shell opens the shortcut.
open_entry() {
    wine start /unix "$(entry "$1")" >"$work/entry.log" 2>&1 || fail "«$1» did not start: $(cat "$work/entry.log")"
}

start_program_through_its_entry() {
    open_entry "$title"
    local win area="" w h
    win=$("$probe" find-window "$title" 30000) || fail "no window from «$title»: $(cat "$work/entry.log")"
    area=$(wait_for "$probe" picture-area "$win" 2>/dev/null) || true
    read -r _ _ w h <<<"$area"
    [[ "$w $h" == "784 542" ]] || fail "picture area is ${w}x$h, not 784x542"
    [[ $("$probe" runs "$win" 808080 430) -eq 7 ]] || fail "not the sample's 6 cups"
    # The window's icon as Wine hands it to X: the program's own, whose board is yellow
    # (0xFFFFFF00; Wine's default icon has no such pixel).
    local yellow
    yellow=$(xprop -id "$win" -notype 32c _NET_WM_ICON | tr ',=' '\n' | grep -c '^ *4294967040$' || true)
    [[ $yellow -gt 100 ]] || fail "the window's icon is not the program's ($yellow yellow pixels)"
    "$probe" close "$win"
    wineserver -w
}

# The data entry: Notepad shows the user's own dann.txt, made from the sample where missing.
open_data_entry() {
    local win
    open_entry "$data_entry"
    win=$(wait_for xdotool search --onlyvisible --name 'dann\.txt' | head -n1) ||
        fail "no Notepad window with dann.txt from «$data_entry»: $(cat "$work/entry.log")"
    user_file=$(find "$WINEPREFIX/drive_c/users" -ipath '*/AppData/Local/galton-board/dann.txt' | head -n1)
    [[ -n "$user_file" ]] || fail "no dann.txt in %LOCALAPPDATA%\\galton-board"
    echo "   Notepad: $(xdotool getwindowname "$win")"
    "$probe" close "$win"
    wineserver -w
}

check_uninstalled() {  # what may be left in the program's folder, if anything
    wine "$folder/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
    # It runs on from a copy of itself in the temporary folder.
    wineserver -w
    local left
    left=$(cd "$WINEPREFIX/drive_c/Program Files" && { find GaltonBoard 2>/dev/null || true; } | sort | tr '\n' ' ')
    [[ "$left" == "$1" ]] || fail "after uninstalling, left: '$left', not '$1'"
    [[ -z "$(find "$WINEPREFIX/drive_c" -name "$title*.lnk")" ]] || fail "a Start-menu entry is left"
    if wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\GaltonBoard' >/dev/null 2>&1 ||
        wine reg query 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\GaltonBoard' >/dev/null 2>&1; then
        fail "the uninstall entry is left in the registry"
    fi
}

for locale in C.UTF-8 ru_RU.UTF-8; do
    export LC_ALL=$locale
    echo "== LC_ALL=$locale: a fresh prefix"
    [[ -n "${WINEPREFIX:-}" ]] && { wineserver -k 2>/dev/null || true; wineserver -w; rm -rf "$WINEPREFIX"; }
    new_wine_prefix
    codepage=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP | tr -d '\r' |
        awk '/ACP/ {print $NF}')
    [[ $locale == C.UTF-8 && $codepage == 1252 || $locale == ru_RU.UTF-8 && $codepage == 1251 ]] ||
        fail "Wine takes code page $codepage for $locale"
    folder="$WINEPREFIX/drive_c/Program Files/GaltonBoard"

    echo "== install silently (code page $codepage)"
    install_silently
    echo "== start the program through «$title»"
    start_program_through_its_entry
    echo "== open «$data_entry»"
    open_data_entry
    holds "$user_file" "$sample" || fail "the user's dann.txt is not the sample"
    printf '55\r\n8\r\n3\r\n' >"$user_file"
    open_data_entry
    holds "$user_file" $'55\r\n8\r\n3\r\n' || fail "the data entry replaced the user's own file"

    if [[ $locale == C.UTF-8 ]]; then
        echo "== an edited dann.txt through a reinstall and the uninstaller"
        printf '77\r\n7\r\n1\r\n' >"$folder/dann.txt"
        install_silently
        holds "$folder/dann.txt" $'77\r\n7\r\n1\r\n' || fail "the reinstall replaced the edited dann.txt"
        entry "$data_entry" >/dev/null
        check_uninstalled "GaltonBoard GaltonBoard/dann.txt "
        holds "$folder/dann.txt" $'77\r\n7\r\n1\r\n' || fail "the uninstaller changed the edited dann.txt"
    else
        echo "== uninstall silently"
        check_uninstalled ""
    fi
    holds "$user_file" $'55\r\n8\r\n3\r\n' || fail "the uninstaller touched the user's own dann.txt"
done
echo "ok: installed, started through the Start menu under code pages 1252 and 1251, the user's data file opened, an edited dann.txt kept through a reinstall, uninstalled"
