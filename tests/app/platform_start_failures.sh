#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starting the built program where the window system cannot start. Without a display: one plain
# line on standard error. Where a platform plugin is missing, does not load or starts without a
# screen, or starts but cannot show the window: Qt's own lines, then one of the program's that
# names the cause. Exit status 1 every time, never an abort or a core dump. With the offscreen platform chosen (by QT_QPA_PLATFORM or
# -platform) it starts as before: it is still running when `timeout` ends it.
# Usage: platform_start_failures.sh GALTONBOARD
set -uo pipefail
exe=$(realpath "$1")
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
keep_going

# A display number nobody serves: no socket, no lock file.
absent=99
while [[ -e /tmp/.X11-unix/X$absent || -e /tmp/.X$absent-lock ]]; do
    absent=$((absent + 1))
done
mkdir -m 700 "$work/runtime"

# Runs the program in a folder of its own (where a core dump would land) without any display.
# With argv0 set, the program is started under that name (empty included).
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
    [[ -v argv0 ]] && vars+=("GALTON_ARGV0=$argv0")
    # shellcheck disable=SC2016  # the inner bash expands its own line
    (cd "$work/$name" && ulimit -c unlimited 2>/dev/null
     exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$work/runtime" "${vars[@]}" timeout -k 5 "$seconds" bash -c \
        'if [[ -v GALTON_ARGV0 ]]; then exec -a "$GALTON_ARGV0" "$@"; else exec "$@"; fi' \
        _ "$exe" "$@" >stdout 2>stderr)
    status=$?
    err=$(cat "$work/$name/stderr")
    last=$(tail -n 1 "$work/$name/stderr")
}

# Common to every failure: status 1, nothing on stdout, no core dump.
expect_exit_1() {  # name
    [[ $status -eq 1 ]] || fail "$1: exit status $status, not 1"
    [[ ! -s "$work/$1/stdout" ]] || fail "$1: wrote to stdout"
    compgen -G "$work/$1/core*" >/dev/null && fail "$1: left a core dump"
}

expect_no_display() {  # name
    local before=$failures
    expect_exit_1 "$1"
    [[ $(wc -l <"$work/$1/stderr") -eq 1 ]] || fail "$1: not one line on stderr"
    [[ $err == "GaltonBoard: no display could be opened"* ]] || fail "$1: not the no-display line"
    [[ $err == *DISPLAY* && $err == *WAYLAND_DISPLAY* ]] || fail "$1: no hint how to run it"
    [[ $err != *einstall* ]] || fail "$1: suggests reinstalling"
    [[ $failures -eq $before ]] || echo "$1 said: $err" >&2
}

expect_cause() {  # name, then patterns the output holds (Qt's lines and the program's last one)
    local name=$1 before=$failures
    shift
    expect_exit_1 "$name"
    [[ $last == "GaltonBoard: the window system could not be started"* ]] ||
        fail "$name: the last line names no cause"
    [[ $err != *"no display"* ]] || fail "$name: reported no display"
    local pattern
    for pattern in "$@"; do
        [[ $err == *"$pattern"* ]] || fail "$name: does not say '$pattern'"
    done
    [[ $failures -eq $before ]] || echo "$name said: $err" >&2
}

run no-display 20 --
expect_no_display no-display
run absent-display 20 "DISPLAY=:$absent" --
expect_no_display absent-display
run xcb-chosen 20 QT_QPA_PLATFORM=xcb --
expect_no_display xcb-chosen
# Wayland chosen with no compositor listening: no display either (qt6-wayland is on the test list).
run wayland-no-compositor 20 QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=galton-nowhere --
expect_no_display wayland-no-compositor
# Started under an empty name: its line still begins with the program's name.
argv0="" run empty-name 20 --
expect_no_display empty-name

run bogus-platform 20 QT_QPA_PLATFORM=bogus --
expect_cause bogus-platform 'Could not find the Qt platform plugin "bogus"' \
    'Available platform plugins are:' 'there is no platform plugin "bogus"'

# The xcb plugin found, but a library it needs does not load: a stand-in that is no library.
mkdir "$work/stand-in"
echo "not a library" >"$work/stand-in/libxcb-icccm.so.4"
run broken-xcb 20 QT_QPA_PLATFORM=xcb "DISPLAY=:$absent" "LD_LIBRARY_PATH=$work/stand-in" --
expect_cause broken-xcb 'Could not load the Qt platform plugin "xcb"' \
    'the platform plugin "xcb" cannot be loaded' "$work/stand-in/libxcb-icccm.so.4" \
    'the Debian package libxcb-icccm4'

# A frame buffer that is not there: the platform starts without a screen.
run linuxfb 20 QT_QPA_PLATFORM=linuxfb:fb=/dev/galton-nowhere --
expect_cause linuxfb 'the platform "linuxfb" has no screen'

# eglfs without a DRM device (where there is one it may start on it, so it is not tried there).
if ! compgen -G '/dev/dri/card*' >/dev/null; then
    run eglfs 20 QT_QPA_PLATFORM=eglfs --
    expect_cause eglfs "Qt's messages above say why"
    [[ $(wc -l <"$work/eglfs/stderr") -ge 2 ]] || fail "eglfs: Qt's own lines were lost"
fi

# A platform that starts but shows only Vulkan surfaces would run on with nothing on the screen:
# it ends at once, with Qt's word and the program's line.
run vkkhrdisplay 10 QT_QPA_PLATFORM=vkkhrdisplay --
if [[ $err == *'there is no platform plugin "vkkhrdisplay"'* ]]; then
    echo "vkkhrdisplay: not tried, this Qt has no such plugin"
else
    expect_exit_1 vkkhrdisplay
    [[ $last == 'GaltonBoard: the window cannot be shown: the platform "vkkhrdisplay" shows only windows of the surface type VulkanSurface' ]] ||
        fail "vkkhrdisplay: exit status $status, and said: $err"
fi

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

finish "ok: every start-up failure with its cause and status 1, offscreen starts"
