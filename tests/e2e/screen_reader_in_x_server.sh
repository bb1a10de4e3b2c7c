#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A screen reader's view of the running program: starts the accessibility bus and its registry
# on the current D-Bus session, runs the program with Qt's accessibility on, and reads and drives
# it over AT-SPI (screen_reader_view.py). Stops everything it started, whatever happens.
#
# Runs inside scripts/in-x-server.sh and dbus-run-session.
# Usage: screen_reader_in_x_server.sh GALTONBOARD X11_PROBE SITE_URL
set -euo pipefail
exe=$1
probe=$2
site=$3
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3  # Debian's, which has the AT-SPI bindings
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] || fail "no D-Bus session: run under dbus-run-session"
[[ -x "$launcher" && -x "$registry" ]] || fail "at-spi2-core is not installed"
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The accessibility bus and its registry, as a desktop session starts them; children of this
# script, so that they end with it.
# The registry may start only once the launcher owns its name, or the session bus would start a
# second launcher of its own.
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
bus_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 200); do
    bus_owned && break
    kill -0 "${pids[0]}" 2>/dev/null || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
    sleep 0.05
done
bus_owned || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
"$registry" >"$work/registry.log" 2>&1 &
pids+=($!)

# Qt hands web pages to xdg-open when it finds one on PATH: this one only writes them down.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
STUB
chmod +x "$work/bin/xdg-open"

# The program reads dann.txt beside its executable, so it runs as a copy in a folder of its own.
mkdir "$work/galton"
cp "$exe" "$work/galton/"
printf '10\n8\n5\n' >"$work/galton/dann.txt"
app=$work/galton/$(basename "$exe")

env -u BROWSER -u DEFAULT_BROWSER PATH="$work/bin:$PATH" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids=("$app_pid" "${pids[@]}")

"$python" "$here/screen_reader_view.py" "$(basename "$exe")" "$work/opened" "$site" "$probe" ||
    fail "over AT-SPI (see above); program said: $(cat "$work/app.log")"

# The program still closes cleanly with a screen reader attached.
win=$("$probe" find-window "Доска Гальтона" 5000)
"$probe" close "$win"
for _ in $(seq 200); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after its window closed"
status=0
wait "$app_pid" || status=$?
[[ "$status" -eq 0 ]] || fail "exit status $status; program said: $(cat "$work/app.log")"
