#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/screenshot.sh where what it needs is missing: after the run command alone there is no
# Xvfb, no xdotool and no probe. It says at once which packages to install, or that the probe's
# build is missing, and with which command, rather than what the shell says of a missing program.
# Usage: screenshot_needs_test.sh SOURCE_DIR
set -uo pipefail
script="$1/scripts/screenshot.sh"
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
keep_going

# The system's programs without those of the test packages.
mkdir "$work/system"
ln -sf /usr/bin/* /usr/sbin/* "$work/system/"
rm -f "$work/system/Xvfb" "$work/system/xdotool" "$work/system/xprop"
out=$(PATH="$work/system" "$script" "$work" 1 2>&1)
status=$?
[[ $status -eq 1 ]] || fail "without Xvfb: exit status $status, not 1"
[[ $out == "screenshot.sh needs the packages xvfb xdotool x11-utils; scripts/install-deps.sh test installs them" ]] ||
    fail "without Xvfb, xdotool and xprop it said: $out"

# The programs there, but a build without the probe (as the run command's).
mkdir -p "$work/build/app"
out=$("$script" "$work/build" 1 2>&1)
status=$?
[[ $status -eq 1 && $(wc -l <<<"$out") -eq 1 && $out == *"missing $work/build/app/GaltonBoard: build first (scripts/test.sh)" ]] ||
    fail "without a build: status $status: $out"

finish "ok: screenshot.sh names what it lacks and the command that brings it"
