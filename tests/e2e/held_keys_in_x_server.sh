#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Keys held down as a user holds them, with the X server's auto-repeat on: Space or Enter held on
# a link opens its page once (pages counted by a stub xdg-open); F10 held opens the menu bar and
# leaves it open; Enter held on Справка opens the help box once the key is up, and the box stays
# open until it is answered.
#
# Runs inside scripts/in-x-server.sh.
# Usage: held_keys_in_x_server.sh GALTONBOARD X11_PROBE SITE_URL
set -euo pipefail
exe=$1
probe=$2
site=$3
hold=1.5  # seconds: the server repeats a key after 660 ms, 25 times a second

source "$(dirname "$0")/../../scripts/program-session.sh"
stub_browser
xset r on
xset q | grep -q 'auto repeat:  on' || fail "the X server's auto-repeat is off"

env -u BROWSER -u DEFAULT_BROWSER "$exe" >"$work/app.log" 2>&1 &
app_pid=$!
win=$("$probe" find-window "Доска Гальтона" 20000) || fail "no window; program said: $(cat "$work/app.log")"
first_picture_area "$probe" "$win" >/dev/null || fail "no picture area in the window"
# With no window manager the keys go to the window under the pointer: a spot of the picture away
# from the links and the menu bar.
read -r win_x win_y win_w win_h <<<"$("$probe" geometry "$win")"
xdotool mousemove $((win_x + win_w / 2)) $((win_y + win_h - 40))

pages() { if [[ -e "$work/opened" ]]; then wc -l <"$work/opened"; else echo 0; fi; }
pages_reach() { [[ "$(pages)" -ge "$1" ]]; }
box_open() { "$probe" find-window "$(basename "$exe")" 0; }
box_gone() { ! box_open; }
red_balls() { [[ "$("$probe" count-colour "$win" FF0000)" -gt 0 ]]; }

# The picture has the focus; Tab goes to the site's link.
xdotool key Tab
for key in space Return; do
    before=$(pages)
    xdotool keydown "$key"
    sleep "$hold"
    xdotool keyup "$key"
    wait_until "a page from $key held on the link" pages_reach $((before + 1))
    sleep 0.5  # the opener runs detached: time for more pages to come
    [[ "$(pages)" -eq $((before + 1)) ]] ||
        fail "$key held $hold s on the link opened $(($(pages) - before)) pages"
done
[[ "$(sort -u "$work/opened")" == "${site}GaltonBoard.htm" ]] || fail "opened $(cat "$work/opened")"

# F10 held: the menu bar stays reached, so Right and Enter then start a run.
xdotool keydown F10
sleep "$hold"
xdotool keyup F10
xdotool key Right Return
wait_until "a run started from the menu bar after F10 held" red_balls

# Enter held on Справка: no box while the key is down, the box once it is up, and it stays.
xdotool key F10 Right Right Right
sleep 0.3
xdotool keydown Return
sleep "$hold"
box_gone || { xdotool keyup Return; fail "the help box opened while Enter was still down"; }
xdotool keyup Return
wait_until "the help box after Enter held on Справка" box_open
sleep 0.5
box_open || fail "the held Enter answered the help box"
xdotool key Escape
wait_until "Escape to answer the help box" box_gone
echo "ok: a held key acts once (auto-repeat on, $hold s each)"
