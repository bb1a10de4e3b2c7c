#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command inside an X server of its own (Xvfb), which is stopped again whatever happens.
# The command finds DISPLAY, QT_QPA_PLATFORM=xcb, a private XDG_RUNTIME_DIR, GALTON_IN_X_SERVER=1,
# QT_NO_XDG_DESKTOP_PORTAL=1 and the X server's process id in GALTON_XVFB_PID.
# The screen is GALTON_XVFB_SCREEN (default 1280x1024x24). With GALTON_X_SERVER_LSAN_SUPP set, the
# leak suppressions it names join those already in LSAN_OPTIONS (for sanitized builds).
# Usage: in-x-server.sh COMMAND [ARGS...]
set -euo pipefail
# shellcheck source=shell-session.sh
source "$(dirname "$0")/shell-session.sh"
xvfb_pid=""
stop_x_server() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
at_exit stop_x_server

# The X server picks a free display itself and tells us its number once it listens; it can still
# fail after that (seen under heavy load), so it counts as started only once a client gets in.
# A server that did not start is tried again, twice.
x_server_ended() { ! kill -0 "$xvfb_pid" 2>/dev/null; }
display_known_or_x_server_ended() { [[ -s "$work/display" ]] || x_server_ended; }
client_in_or_x_server_ended() {
    xdpyinfo -display "$display" >/dev/null 2>&1 || x_server_ended
}
start_x_server() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${GALTON_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_for display_known_or_x_server_ended
    if [[ -s "$work/display" ]]; then
        display=":$(head -n1 "$work/display")"
        # Without xdpyinfo (x11-utils, on the test list) the display number has to do.
        command -v xdpyinfo >/dev/null || return 0
        if wait_for client_in_or_x_server_ended && ! x_server_ended; then
            return 0
        fi
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    return 1
}
display=""
for attempt in 1 2 3; do
    start_x_server && break
    echo "Xvfb did not start (attempt $attempt): $(tail -n 3 "$work/xvfb.log")" >&2
    [[ $attempt -lt 3 ]] || fail "no X server"
done

if [[ -n "${GALTON_X_SERVER_LSAN_SUPP:-}" ]]; then
    current=""
    [[ ":${LSAN_OPTIONS:-}" =~ :suppressions=([^:]*) ]] && current=${BASH_REMATCH[1]}
    cat ${current:+"$current"} "$GALTON_X_SERVER_LSAN_SUPP" >"$work/lsan.supp"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$work/lsan.supp"
fi

mkdir -m 700 "$work/runtime"
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
export GALTON_IN_X_SERVER=1 GALTON_XVFB_PID="$xvfb_pid"
# No desktop portal runs here: Qt 6.8 would ask for it over D-Bus at start-up and never free
# the pending call. Web pages go to xdg-open all the same.
export QT_NO_XDG_DESKTOP_PORTAL=1
# Not exec: the trap must still stop the X server when the command ends.
"$@"
