#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the built program with the real screen reader: Orca and speech-dispatcher with espeak-ng
# in an X server, a D-Bus session and an accessibility bus of their own, once with Orca started
# before the program and once after it (tests/e2e/screen_reader_orca.sh). Not part of the test
# command: under load it passed 9 runs in 10; in the tenth the menu did not open from the
# keyboard after the help box had closed, in three tries (see the README).
# Needs orca, speech-dispatcher, speech-dispatcher-espeak-ng and espeak-ng besides what the test
# command installs. Usage: scripts/check-orca.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
missing=()
for package in orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    echo "missing: apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
[[ -x "$build/window/GaltonBoard" ]] || { echo "no $build/window/GaltonBoard: build first" >&2; exit 1; }
site=$(sed -n 's/^GALTON_SITE_URL:STRING=//p' "$build/CMakeCache.txt")
for order in reader-first program-first; do
    echo "== Orca, $order"
    scripts/in-x-server.sh dbus-run-session -- tests/e2e/screen_reader_orca.sh \
        "$build/window/GaltonBoard" "$site" "$order"
done
