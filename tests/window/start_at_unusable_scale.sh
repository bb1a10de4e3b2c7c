#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starting the built program at scale factors it cannot be shown at: one plain line naming the
# variables to fix and exit status 1, at once, never minutes of work or an abort. The ends of the
# usable range still start.
# Usage: start_at_unusable_scale.sh GALTONBOARD
set -uo pipefail
exe=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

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
# A factor of the screen's own is checked as well.
run screen-factor 20 "QT_SCREEN_SCALE_FACTORS=500"
[[ $status -eq 1 && $err == *QT_SCREEN_SCALE_FACTORS* ]] ||
    fail "QT_SCREEN_SCALE_FACTORS=500: status $status: $err"

# The ends of the range start: still running when timeout ends them (status 124).
for factor in 0.1 16; do
    run "usable-$factor" 5 "QT_SCALE_FACTOR=$factor"
    [[ $status -eq 124 ]] || fail "QT_SCALE_FACTOR=$factor: exit status $status, not running; $err"
done

[[ $failures -eq 0 ]] && echo "ok: unusable scale factors refused at once, usable ones start"
exit $((failures > 0))
