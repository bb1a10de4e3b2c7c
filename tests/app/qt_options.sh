#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program's table of Qt's own options against the Qt in use, on X11 (run in an X server of
# its own): every option-like string in Qt's libraries and its xcb plugin is handed to Qt, with a
# value after it and joined by '=', and the arguments Qt leaves show which it takes and how. Those
# and only those are in the table, each with its value or as a flag, joined where Qt reads that.
# Then the program itself lets each of them through to Qt, and refuses a joined value Qt would
# ignore with a line that says how to write it.
# Usage: qt_options.sh QT_OPTIONS_PROBE GALTONBOARD
set -uo pipefail
probe=$1
exe=$2
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
keep_going

plugins=$("$probe" --plugins)
xcb="$plugins/platforms/libqxcb.so"
[[ -f $xcb ]] || { echo "FAIL: no xcb plugin at $xcb" >&2; exit 1; }
mapfile -t libraries < <({ ldd "$probe"; ldd "$xcb"; } | awk '$3 ~ /libQt6/ { print $3 }' | sort -u)
mapfile -t found < <(strings -n 3 "${libraries[@]}" "$xcb" |
    sed -n 's/^--\{0,1\}\([a-z][a-z0-9]*\)=\{0,1\}$/\1/p' | sort -u)
[[ ${#found[@]} -gt 20 ]] || fail "only ${#found[@]} option-like strings in ${libraries[*]}"
# The table's own names are tried too: a library may hold a name only inside a longer string
# (Qt 6.8's xcb plugin has no "-display" of its own), and Qt's answer is what counts.
mapfile -t candidates < <({ printf '%s\n' "${found[@]}"; "$probe" --list | cut -d' ' -f1; } | sort -u)

value_for() {
    case $1 in
    platform) echo xcb ;;
    display) echo "$DISPLAY" ;;
    *) echo galton-value ;;
    esac
}
# What Qt makes of "-NAME VALUE": value, flag or none; and of "-NAME=VALUE" for one with a value.
declare -A taken
for name in "${candidates[@]}"; do
    value=$(value_for "$name")
    left=$("$probe" "-$name" "$value" 2>/dev/null) || { fail "-$name $value: the probe failed"; continue; }
    case $left in
    "") kind=value ;;
    "$value") kind=flag ;;
    *) continue ;;
    esac
    how=spaced
    [[ $kind == value && -z $("$probe" "-$name=$value" 2>/dev/null) ]] && how=joined
    taken[$name]="$kind $how"
done

declare -A listed
while read -r name kind how; do
    listed[$name]="$kind $how"
done < <("$probe" --list)
for name in "${!taken[@]}"; do
    [[ -v "listed[$name]" ]] || fail "Qt takes -$name (${taken[$name]}), the program's table lacks it"
done
for name in "${!listed[@]}"; do
    if [[ ! -v "taken[$name]" ]]; then
        fail "the table has -$name, which this Qt does not take"
    elif [[ ${taken[$name]} != "${listed[$name]}" ]]; then
        fail "-$name: Qt reads it as ${taken[$name]}, the table says ${listed[$name]}"
    fi
done

# The program lets every one through (its own parser would stop at an unknown one: status 2).
for name in "${!listed[@]}"; do
    read -r kind how <<<"${listed[$name]}"
    args=("-$name")
    [[ $kind == value ]] && args+=(galton-value)
    [[ $how == joined ]] && args=("-$name=galton-value")
    out=$("$exe" "${args[@]}" --version 2>&1) || fail "${args[*]}: refused: $out"
done
# A joined value Qt would ignore: one line that says how to write it, and the usage.
out=$("$exe" -platform=offscreen 2>&1)
status=$?
[[ $status -eq 2 && $(head -n1 <<<"$out") == \
    "galton-board: Qt reads the value of -platform only as the next argument: -platform offscreen" ]] ||
    fail "-platform=offscreen: status $status: $(head -n1 <<<"$out")"

finish "ok: the ${#listed[@]} options of the table are those this Qt takes, and reach it"
