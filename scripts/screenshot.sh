#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renews docs/screenshot.png, the picture at the top of the README and in the software centre:
# starts the built program in an X server of its own, reads a sample data file (1000 balls,
# 8 cups, speed 5) from the user's configuration folder through Файл -> Читать данные, starts the
# run and saves the window mid-run, balls on the pegs and the bars and counts growing.
# Needs a build with the tests (for tools/x11_probe), xvfb, xdotool and python3.
# Usage: scripts/screenshot.sh [BUILD_DIR] [SECONDS_OF_RUN]   (default: build, 40)
set -euo pipefail
cd "$(dirname "$0")/.."
# What it needs, asked first: the run command installs none of these programs and builds no probe.
missing=()
for need in Xvfb:xvfb xdotool:xdotool xprop:x11-utils python3:python3; do
    command -v "${need%%:*}" >/dev/null || missing+=("${need##*:}")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "screenshot.sh needs the packages ${missing[*]}; scripts/install-deps.sh test installs them" >&2
    exit 1
fi
root=$(pwd)
build=$(cd "${1:-build}" 2>/dev/null && pwd) ||
    { echo "screenshot.sh: no build folder ${1:-build}: build first (scripts/test.sh)" >&2; exit 1; }
seconds=${2:-40}
exe=$build/app/GaltonBoard
probe=$build/tools/x11_probe
for f in "$exe" "$probe"; do
    [[ -x "$f" ]] || { echo "screenshot.sh: missing $f: build first (scripts/test.sh)" >&2; exit 1; }
done
[[ -n "${GALTON_IN_X_SERVER:-}" ]] || exec scripts/in-x-server.sh scripts/screenshot.sh "$@"

source scripts/program-session.sh
stub_browser
mkdir -p "$XDG_CONFIG_HOME/galton-board"
printf '1000\n8\n5\n' >"$XDG_CONFIG_HOME/galton-board/dann.txt"

"$exe" >"$work/app.log" 2>&1 &
app_pid=$!
win=$("$probe" find-window "Доска Гальтона" 20000) || fail "no window: $(cat "$work/app.log")"
read_data_and_start "$probe" "$win"
sleep "$seconds"
"$probe" ppm "$win" >"$work/window.ppm"

# PPM to PNG with nothing but Python's standard library; the same pixels give the same bytes.
python3 - "$work/window.ppm" "$root/docs/screenshot.png" <<'PYTHON'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
magic, size, maximum, pixels = data.split(b"\n", 3)
width, height = map(int, size.split())
assert magic == b"P6" and maximum == b"255" and len(pixels) == width * height * 3
rows = b"".join(b"\0" + pixels[y * width * 3:(y + 1) * width * 3] for y in range(height))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
open(sys.argv[2], "wb").write(png)
PYTHON

# The run was going: red balls and bars on the board.
[[ $("$probe" count-colour "$win" FF0000) -gt 0 ]] || fail "no run to be seen"
"$probe" close "$win"
wait "$app_pid" || true
app_pid=""
echo "saved docs/screenshot.png ($(head -n2 "$work/window.ppm" | tail -n1) pixels)"
