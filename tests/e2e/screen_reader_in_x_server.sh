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
# shellcheck source=../../scripts/program-session.sh
source "$here/../../scripts/program-session.sh"
# shellcheck source=accessibility_bus.sh
source "$here/accessibility_bus.sh"
need_accessibility_bus

start_accessibility_bus
stub_browser
app=$(copy_program "$exe" '10\n8\n5\n')

env -u BROWSER -u DEFAULT_BROWSER QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >"$work/app.log" 2>&1 &
app_pid=$!

"$python" "$here/screen_reader_view.py" "$(basename "$app")" "$work/opened" "$site" ||
    fail "over AT-SPI (see above); program said: $(cat "$work/app.log")"

# The program still closes cleanly with a screen reader attached.
win=$("$probe" find-window "Доска Гальтона" 5000)
"$probe" close "$win"
wait_for process_ended "$app_pid" || fail "the program did not end after its window closed"
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ "$status" -eq 0 ]] || fail "exit status $status; program said: $(cat "$work/app.log")"
