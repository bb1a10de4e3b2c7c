#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A blind user's session with the real screen reader: starts the accessibility bus and its
# registry, speech-dispatcher (espeak-ng into a null sound device), Orca writing its debug log,
# and the program, in the order given; drives the program by keyboard alone and checks what Orca
# spoke (screen_reader_orca.py). Stops everything it started, whatever happens.
#
# Runs inside scripts/in-x-server.sh and dbus-run-session.
# Usage: screen_reader_orca.sh GALTONBOARD SITE_URL [reader-first|program-first]
set -euo pipefail
exe=$1
site=$2
order=${3:-reader-first}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/program-session.sh
source "$here/../../scripts/program-session.sh"
# shellcheck source=accessibility_bus.sh
source "$here/accessibility_bus.sh"

need_accessibility_bus
for tool in orca speech-dispatcher xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
# Orca stops at once where another Orca of the same user runs (a desktop's own screen reader).
for process in /proc/[0-9]*; do
    if [[ -O "$process" && "$(cat "$process/comm" 2>/dev/null)" == orca ]]; then
        echo "SKIP: another Orca of this user is running"
        exit 77
    fi
done

# A home of its own: Orca's settings, speech-dispatcher's and ALSA's (a device that plays into
# nothing), none of the user's.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
# Orca's own words in English, the program's in Russian.
export LC_ALL=C.UTF-8 LANGUAGE=C

start_accessibility_bus

cp -r /etc/speech-dispatcher "$work/speechd"
cat >>"$work/speechd/speechd.conf" <<CONF
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
AudioOutputMethod "alsa"
CONF
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
speech-dispatcher --spawn --timeout 0 --config-dir "$work/speechd" --socket-path "$work/speechd.sock" \
    --communication-method unix_socket --log-dir "$work" >"$work/speechd.out" 2>&1 &
stop_at_end $!

stub_browser
app=$(copy_program "$exe" '60\n6\n5\n')
start_reader() {
    orca --debug-file "$work/orca.log" --user-prefs "$work/orca-prefs" >"$work/orca.out" 2>&1 &
    orca_pid=$!
    stop_at_end "$orca_pid"
    sleep 2
    # Orca stops at once where another Orca of the same user runs.
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca did not start: $(tail -n 20 "$work/orca.out")"
}
start_program() {
    # Without Qt's switch: the program must join the accessibility bus by itself.
    env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u BROWSER "$app" >"$work/app.log" 2>&1 &
    app_pid=$!
}
case "$order" in
    reader-first) start_reader; sleep 2; start_program ;;
    program-first)
        start_program
        timeout 30 xdotool search --sync --name "Доска Гальтона" >/dev/null ||
            fail "the program's window did not show: $(cat "$work/app.log")"
        start_reader
        ;;
    *) fail "unknown order $order" ;;
esac

"$python" "$here/screen_reader_orca.py" "$(basename "$app")" "$work/orca.log" "$orca_pid" \
    "$work/opened" "$site" "$work/galton/dann.txt" ||
    fail "with Orca (see above); program said: $(cat "$work/app.log"); Orca said: $(tail -n 20 "$work/orca.out")"
