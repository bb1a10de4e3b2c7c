#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reads a Windows program's resources back from its .exe, as Explorer and the Start menu read
# them (wrestool and icotool from icoutils): the icon group IDI_ICON1 (which Qt also takes for
# its windows) from 16 to 256 pixels, and a VERSIONINFO naming the product «Доска Гальтона»,
# the version and the licence. Prints what it found.
# Usage: check-resources.sh EXE VERSION
set -euo pipefail
exe=$1
version=$2
fail() { echo "FAIL: $exe: $*" >&2; exit 1; }
listing=$(wrestool -l "$exe")
grep -q "name='IDI_ICON1'.*type=group_icon" <<<"$listing" || fail "no icon group IDI_ICON1: $listing"
grep -q "type=version" <<<"$listing" || fail "no version resource: $listing"
icon=$(mktemp)
trap 'rm -f "$icon"' EXIT
wrestool -x -t 14 -n IDI_ICON1 "$exe" >"$icon"  # icotool seeks: a file, not a pipe
sizes=$(icotool -l "$icon" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
for size in 16 32 48 256; do
    [[ " $sizes" == *" $size "* ]] || fail "the icon has no ${size}-pixel image (it has: $sizes)"
done
# The version's strings, in UTF-16 as Windows keeps them: each key followed by its value.
strings=$(wrestool -x --raw -t 16 "$exe" | python3 -c '
import sys
words = [w for w in sys.stdin.buffer.read().decode("utf-16-le", "replace").split("\0") if w.strip()]
for key in ("ProductName", "ProductVersion", "FileVersion", "LegalCopyright"):
    found = [words[i + 1] for i, w in enumerate(words[:-1]) if w.endswith(key)]
    print(key + "=" + (found[0] if found else ""))
')
grep -qx "ProductName=Доска Гальтона" <<<"$strings" || fail "product name: $strings"
grep -qx "ProductVersion=$version" <<<"$strings" || fail "product version: $strings"
grep -qx "FileVersion=$version" <<<"$strings" || fail "file version: $strings"
grep -q "^LegalCopyright=.*MIT" <<<"$strings" || fail "licence: $strings"
echo "   $(basename "$exe"): icon of ${sizes% } px; $(tr '\n' ';' <<<"$strings" | sed 's/;$//; s/;/; /g')"
