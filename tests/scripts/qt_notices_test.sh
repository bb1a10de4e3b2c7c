#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The notices of the libraries built into Qt for Windows: one for every -qt-* library of the
# configure line in build-windows.sh, from the host's qt6-base copyright file, each with its
# licence's text; a -qt-* library it knows no notice of stops it, writing nothing.
# Usage: qt_notices_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
script=$source_dir/scripts/windows/qt-third-party-notices.py
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
copyright=$(compgen -G '/usr/share/doc/qt6-base-dev*/copyright' | head -n1)

mapfile -t options < <(sed -n '/^qt_configure=(/,/)$/p' "$source_dir/scripts/build-windows.sh" |
    grep -o -- '-qt-[a-z-]*' | grep -vx -- '-qt-host-path' | sort -u)
[[ ${#options[@]} -ge 7 ]] || fail "found only ${options[*]} in build-windows.sh"
python3 "$script" "$copyright" "$work/all" -qt-host-path /usr "${options[@]}" || fail "the configure line's libraries"
[[ $(find "$work/all" -name 'Qt-third-party-*.txt' | wc -l) -eq ${#options[@]} ]] ||
    fail "not one notice for each of ${options[*]}: $(ls "$work/all")"
grep -q 'The FreeType Project LICENSE' "$work/all/Qt-third-party-FreeType.txt" || fail "FreeType without the FTL"
grep -q 'Files: src/3rdparty/pcre2/' "$work/all/Qt-third-party-PCRE2.txt" || fail "PCRE2 without its paragraph"
grep -q 'Permission is hereby granted to use, copy, modify' "$work/all/Qt-third-party-libpng.txt" ||
    fail "libpng without its licence's text"

if python3 "$script" "$copyright" "$work/unknown" -qt-zlib -qt-webp 2>"$work/err"; then
    fail "a -qt-* library without a notice passed"
fi
grep -q -- '-qt-webp' "$work/err" || fail "the failure does not name the library: $(cat "$work/err")"
[[ ! -e "$work/unknown" ]] || fail "notices written although one was missing"
echo "Qt's third-party notices ok: ${options[*]}"
