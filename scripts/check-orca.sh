#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the built program with the real screen reader, by what is heard: Orca and
# speech-dispatcher with espeak-ng playing in real time into a pulseaudio null sink, in an X
# server, a D-Bus session and an accessibility bus of their own, once with Orca started before
# the program and once after it (tests/e2e/screen_reader_orca.sh). Not part of the test command,
# as it has not passed 10 runs in 10 under load (see docs/CONTRIBUTING.md).
# Installs what it needs besides what the test command installs (packages-orca.txt).
# Usage: scripts/check-orca.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scripts/install-deps.sh orca
[[ -x "$build/app/GaltonBoard" ]] || { echo "no $build/app/GaltonBoard: build first" >&2; exit 1; }
site=$(sed -n 's/^GALTON_SITE_URL:STRING=//p' "$build/CMakeCache.txt")
for order in reader-first program-first; do
    echo "== Orca, $order"
    scripts/in-x-server.sh dbus-run-session -- tests/e2e/screen_reader_orca.sh \
        "$build/app/GaltonBoard" "$site" "$order"
done
