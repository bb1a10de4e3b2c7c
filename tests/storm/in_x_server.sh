#!/usr/bin/env bash
# Runs a command inside its own Xvfb, which is stopped again whatever happens.
# Usage: in_x_server.sh COMMAND [ARGS...]
set -euo pipefail
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The X server picks a free display itself and tells us its number.
Xvfb -displayfd 3 -screen 0 2048x1536x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
    sleep 0.05
done
[[ -s "$work/display" ]] || { echo "Xvfb gave no display number" >&2; exit 1; }

# A sanitized build: the leaks of the X libraries join whatever suppressions are in force.
if [[ -n "${GALTON_X_SERVER_LSAN_SUPP:-}" ]]; then
    current=""
    [[ ":${LSAN_OPTIONS:-}" =~ :suppressions=([^:]*) ]] && current=${BASH_REMATCH[1]}
    cat ${current:+"$current"} "$GALTON_X_SERVER_LSAN_SUPP" >"$work/lsan.supp"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$work/lsan.supp"
fi

mkdir -m 700 "$work/runtime"
DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$@"
