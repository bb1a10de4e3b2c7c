#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starting the built program at scale factors it cannot be shown at: one plain line naming the
# variables that set the scale and exit status 1, at once, never minutes of work or an abort. The
# ends of the usable range still start, and so do values Qt ignores.
# Usage: start_at_unusable_scale.sh GALTONBOARD
set -uo pipefail
exe=$(realpath "$1")
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
mkdir -m 700 "$work/runtime"
keep_going

run() {  # name, seconds, env arguments
    local name=$1 seconds=$2
    shift 2
    mkdir "$work/$name"
    (cd "$work/$name" && ulimit -c unlimited 2>/dev/null
     exec env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" "$@" timeout -k 5 "$seconds" "$exe" >stdout 2>stderr)
    status=$?
    err=$(cat "$work/$name/stderr")
}

for factor in 1000 1e9 0 -2 nan inf 1e-9 0.05; do
    run "factor-$factor" 20 "QT_SCALE_FACTOR=$factor"
    [[ $status -eq 1 ]] || fail "QT_SCALE_FACTOR=$factor: exit status $status, not 1"
    [[ $(grep -c . "$work/factor-$factor/stderr") -eq 1 ]] ||
        fail "QT_SCALE_FACTOR=$factor: not one line on stderr: $err"
    [[ $err == *QT_SCALE_FACTOR* ]] || fail "QT_SCALE_FACTOR=$factor: does not name it: $err"
    compgen -G "$work/factor-$factor/core*" >/dev/null && fail "QT_SCALE_FACTOR=$factor: core dump"
done
# The line names what set the scale, and nothing Qt did not read or that left the scale as it was.
# variables | what the line names | what it must not name
named=(
    "QT_SCREEN_SCALE_FACTORS=500|QT_SCREEN_SCALE_FACTORS=500|QT_SCALE_FACTOR="
    "QT_FONT_DPI=1537|QT_FONT_DPI=1537|QT_SCALE_FACTOR"
    "QT_SCALE_FACTOR=4 QT_SCREEN_SCALE_FACTORS=5|QT_SCALE_FACTOR=4 and QT_SCREEN_SCALE_FACTORS=5|QT_FONT_DPI"
    "QT_SCREEN_SCALE_FACTORS=20 QT_FONT_DPI=1537|QT_SCREEN_SCALE_FACTORS=20|QT_FONT_DPI"
    "QT_SCALE_FACTOR=abc QT_FONT_DPI=2000|QT_FONT_DPI=2000|QT_SCALE_FACTOR"
    "QT_SCALE_FACTOR=1000 QT_SCREEN_SCALE_FACTORS=abc|QT_SCALE_FACTOR=1000|QT_SCREEN_SCALE_FACTORS"
    "QT_QPA_PLATFORM=offscreen:configfile=$work/dpr20.json|the screen itself|QT_SCALE_FACTOR="
)
# A screen whose own factor is 20 (on X11 a resolution of 1920 dpi would give it).
cat >"$work/dpr20.json" <<'JSON'
{"screens": [{"name": "dpr20", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 20}]}
JSON
for i in "${!named[@]}"; do
    IFS='|' read -r vars says not <<<"${named[$i]}"
    read -ra assignments <<<"$vars"
    run "named-$i" 20 "${assignments[@]}"
    [[ $status -eq 1 && $err == *"(set by $says)"* && $err != *"$not"* ]] ||
        fail "$vars: status $status, not 1 naming $says alone: $err"
done

# Values Qt does not read as a scale (no number, none, a comma; a screen factor of 0 or less, or
# not a number; a resolution below 96 dpi, which Qt counts as 96): the program starts as without
# them, still running when timeout ends it.
for vars in QT_SCALE_FACTOR=abc QT_SCALE_FACTOR= QT_SCALE_FACTOR=1,2 QT_SCREEN_SCALE_FACTORS=0 \
    QT_SCREEN_SCALE_FACTORS=-1 QT_SCREEN_SCALE_FACTORS=abc QT_SCREEN_SCALE_FACTORS=nan QT_FONT_DPI=5; do
    run "ignored-${vars//\//}" 2 "$vars"
    [[ $status -eq 124 ]] || fail "$vars: exit status $status, not running; $err"
done

# The ends of the range start: still running when timeout ends them (status 124).
for factor in 0.1 16; do
    run "usable-$factor" 5 "QT_SCALE_FACTOR=$factor"
    [[ $status -eq 124 ]] || fail "QT_SCALE_FACTOR=$factor: exit status $status, not running; $err"
done

finish "ok: unusable scale factors refused at once, usable ones start"
