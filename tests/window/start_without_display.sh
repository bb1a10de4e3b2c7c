#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starting the built program where no display can be opened: one plain line on standard error
# and exit status 1, never an abort. With the offscreen platform chosen (by QT_QPA_PLATFORM or
# -platform) it starts as before: it is still running when `timeout` ends it.
# Usage: start_without_display.sh GALTONBOARD
set -uo pipefail
exe=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A display number nobody serves: no socket, no lock file.
absent=99
while [[ -e /tmp/.X11-unix/X$absent || -e /tmp/.X$absent-lock ]]; do
    absent=$((absent + 1))
done

# Runs the program in a folder of its own (where a core dump would land) without any display.
run() {  # name, seconds, then env arguments, then --, then program arguments
    local name=$1 seconds=$2
    shift 2
    local vars=()
    while [[ $1 != -- ]]; do
        vars+=("$1")
        shift
    done
    shift
    mkdir "$work/$name"
    (cd "$work/$name" && ulimit -c unlimited 2>/dev/null
     exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${vars[@]}" \
        timeout -k 5 "$seconds" "$exe" "$@" >stdout 2>stderr)
    status=$?
    err=$(cat "$work/$name/stderr")
}

expect_plain_failure() {  # name
    local before=$failures
    [[ $status -eq 1 ]] || fail "$1: exit status $status, not 1"
    [[ $(wc -l <"$work/$1/stderr") -eq 1 ]] || fail "$1: not one line on stderr"
    [[ $err == *DISPLAY* && $err == *WAYLAND_DISPLAY* ]] || fail "$1: no hint how to run it"
    [[ $err != *einstall* ]] || fail "$1: suggests reinstalling"
    [[ ! -s "$work/$1/stdout" ]] || fail "$1: wrote to stdout"
    compgen -G "$work/$1/core*" >/dev/null && fail "$1: left a core dump"
    [[ $failures -eq $before ]] || echo "$1 said: $err" >&2
}

run no-display 20 --
expect_plain_failure no-display
run absent-display 20 "DISPLAY=:$absent" --
expect_plain_failure absent-display
run xcb-chosen 20 QT_QPA_PLATFORM=xcb --
expect_plain_failure xcb-chosen

# The offscreen platform needs no display: the program runs until timeout stops it (status 124).
# What Qt says while it starts still reaches stderr: with QT_DEBUG_PLUGINS it names the platform
# plugins it looks at, on every Qt release.
for how in env argument; do
    if [[ $how == env ]]; then
        run offscreen-$how 3 QT_DEBUG_PLUGINS=1 QT_QPA_PLATFORM=offscreen --
    else
        run offscreen-$how 3 QT_DEBUG_PLUGINS=1 -- -platform offscreen
    fi
    [[ $status -eq 124 ]] || fail "offscreen by $how: exit status $status, not still running; $err"
    [[ $err != *"no display"* ]] || fail "offscreen by $how: reported no display"
    [[ $err == *libqoffscreen* ]] || fail "offscreen by $how: Qt's start-up messages were lost"
done

[[ $failures -eq 0 ]] && echo "ok: plain failure without a display, offscreen starts"
exit $((failures > 0))
