#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A blind user's session with the real screen reader: starts the accessibility bus and its
# registry, a pulseaudio whose null sink plays in real time, speech-dispatcher (espeak-ng into
# it, logging when each utterance began, ended or was cancelled), Orca writing its debug log line
# by line, and the program, in the order given; drives the program by keyboard alone and checks
# what was heard (screen_reader_orca.py). Stops everything it started, whatever happens.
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
for tool in orca speech-dispatcher pulseaudio xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
# Orca stops at once where another Orca of the same user runs (a desktop's own screen reader).
for process in /proc/[0-9]*; do
    if [[ -O "$process" && "$(cat "$process/comm" 2>/dev/null)" == orca ]]; then
        echo "SKIP: another Orca of this user is running"
        exit 77
    fi
done

# A home of its own: Orca's settings, speech-dispatcher's and pulseaudio's, none of the user's.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# Orca's own words in English, the program's in Russian.
export LC_ALL=C.UTF-8 LANGUAGE=C

start_accessibility_bus

# Speech is played as fast as a sound card would play it, into nothing: what queues behind what
# is then as a user hears it (ALSA's null device takes everything at once).
export PULSE_RUNTIME_PATH=$work/pulse PULSE_SERVER=unix:$work/pulse.sock
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    --load="module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" \
    --load="module-null-sink sink_name=null" >"$work/pulse.log" 2>&1 &
stop_at_end $!
wait_for pactl info >/dev/null 2>&1 || fail "pulseaudio did not start: $(cat "$work/pulse.log")"

cp -r /etc/speech-dispatcher "$work/speechd"
cat >>"$work/speechd/speechd.conf" <<CONF
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
AudioOutputMethod "pulse"
LogLevel 4
CONF
mkdir -p "$work/speechd-log"
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
speech-dispatcher --timeout 0 --config-dir "$work/speechd" --socket-path "$work/speechd.sock" \
    --communication-method unix_socket --log-dir "$work/speechd-log" >"$work/speechd.out" 2>&1 &
stop_at_end $!

stub_browser
app=$(copy_program "$exe" '150\n6\n5\n')
start_reader() {
    # Orca's default settings but for a Russian voice (it would take English from C.UTF-8): what
    # a Russian user hears, at the speed it is heard; its own words stay English. Key echo off:
    # the check times the program's speech from the key, and Orca's echo of each key (0.9 s for
    # "return") would come first.
    mkdir -p "$work/orca-prefs"
    cat >"$work/orca-prefs/user-settings.conf" <<'PREFS'
{"general": {}, "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
  "keybindings": {}, "enableKeyEcho": false,
  "voices": {"default": {"family": {"name": "Russian", "lang": "ru", "dialect": "", "variant": null}},
             "uppercase": {"average-pitch": 7.0,
                           "family": {"name": "Russian", "lang": "ru", "dialect": "", "variant": null}},
             "hyperlink": {"family": {"name": "Russian", "lang": "ru", "dialect": "", "variant": null}},
             "system": {"family": {"name": "Russian", "lang": "ru", "dialect": "", "variant": null}}}}}}
PREFS
    "$python" "$here/orca_line_buffered.py" "$work/orca.log.flag" \
        --debug-file "$work/orca.log" --user-prefs "$work/orca-prefs" >"$work/orca.out" 2>&1 &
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

# GALTON_ORCA_LOGS, when set, is a folder that keeps Orca's and speech-dispatcher's logs.
# Ends with the status it was called with, which the session's end then exits with.
keep_logs() {
    local status=$?
    if [[ -n "${GALTON_ORCA_LOGS:-}" ]]; then
        mkdir -p "$GALTON_ORCA_LOGS" && cp "$work/orca.log" "$work"/speechd-log/*.log "$GALTON_ORCA_LOGS"/
    fi
    return "$status"
}
at_exit keep_logs
"$python" "$here/screen_reader_orca.py" "$(basename "$app")" "$work/orca.log" "$orca_pid" \
    "$work/opened" "$site" "$work/galton/dann.txt" "$work/speechd-log/speech-dispatcher.log" \
    "$work/orca.log.flag" ||
    fail "with Orca (see above); program said: $(cat "$work/app.log"); Orca said: $(tail -n 20 "$work/orca.out")"
