#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the cross-built test programs of the model, the data file and the drawing under Wine, in a
# fresh prefix, with the Qt and GCC runtime DLLs found through WINEPATH. The drawing's tests run on
# the Windows platform plugin (the real font database; the offscreen one has no fonts there).
# The drawing's tests are split into GoogleTest shards (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX),
# run GALTON_JOBS (default: the processor count) at a time beside the other programs; each
# program's shards together must run exactly the tests it lists.
# Runs inside scripts/in-x-server.sh.
# Usage: unit_tests_under_wine.sh BUILD_DIR QT_PREFIX
set -euo pipefail
build=$1
qt=$2
source "$(dirname "$0")/wine_session.sh"
new_wine_prefix

compiler=x86_64-w64-mingw32-g++-posix
runtime=()
for dll in libstdc++-6.dll libwinpthread-1.dll; do
    runtime+=("$(windows_path "$(dirname "$($compiler -print-file-name=$dll)")")")
done
WINEPATH="$(windows_path "$qt/bin");${runtime[0]};${runtime[1]}"
QT_PLUGIN_PATH=$(windows_path "$qt/plugins")
export WINEPATH QT_PLUGIN_PATH
unset QT_QPA_PLATFORM

# One server for the prefix, kept running until the end (wine_session.sh stops it): a server that
# ends once its last program has ended fails a program that connects while it shuts down
# ("recvmsg: Connection reset by peer").
wineserver -w
wineserver -p

jobs=${GALTON_JOBS:-$(nproc)}
declare -A exe shards arguments
names=(model_tests model_soak_tests settings_tests drawing_tests)
exe=([model_tests]=$build/tests/model/model_tests.exe
    [model_soak_tests]=$build/tests/model/model_soak_tests.exe
    [settings_tests]=$build/tests/settings/settings_tests.exe
    [drawing_tests]=$build/tests/drawing/drawing_tests.exe)
# Several shards to a worker: a shard that draws at the slow fractional ratios then holds up no
# other work.
shards=([model_tests]=1 [model_soak_tests]=1 [settings_tests]=1 [drawing_tests]=$((3 * jobs)))
arguments=([drawing_tests]="-platform windows")

mkdir -p "$work/logs"
# Shard INDEX of NAME, or its list of tests for INDEX "list". Writes the log and, for a shard that
# passes, how many tests it ran.
run() {  # name index
    local name=$1 index=$2 log="$work/logs/$1.$2"
    # shellcheck disable=SC2086  # the arguments are words
    if [[ $index == list ]]; then
        wine "${exe[$name]}" ${arguments[$name]:-} --gtest_list_tests >"$log.log" 2>&1 || true
    elif GTEST_TOTAL_SHARDS=${shards[$name]} GTEST_SHARD_INDEX=$index \
        wine "${exe[$name]}" ${arguments[$name]:-} >"$log.log" 2>&1; then
        sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$log.log" >"$log.ran"
    fi
}

# The lists first, then every shard; JOBS at a time.
queue=()
for name in "${names[@]}"; do
    queue+=("$name list")
done
for name in "${names[@]}"; do
    for index in $(seq 0 $((shards[$name] - 1))); do
        queue+=("$name $index")
    done
done
echo "== under Wine: ${names[*]}, the drawing's in ${shards[drawing_tests]} shards, $jobs at a time"
running=0
for job in "${queue[@]}"; do
    if ((running >= jobs)); then
        wait -n || true
        running=$((running - 1))
    fi
    # shellcheck disable=SC2086  # a name and an index
    run $job &
    running=$((running + 1))
done
wait

failed=0
for name in "${names[@]}"; do
    listed=$(grep -c '^  ' "$work/logs/$name.list.log" || true)
    ran=0 passed=1
    for index in $(seq 0 $((shards[$name] - 1))); do
        log="$work/logs/$name.$index"
        if [[ -s "$log.ran" ]]; then
            ran=$((ran + $(cat "$log.ran")))
        else
            passed=0
            echo "-- $name, shard $index of ${shards[$name]}:" >&2
            grep -E '^\[  FAILED  \]|Failure' "$log.log" >&2 || tail -n 20 "$log.log" >&2
        fi
    done
    if [[ $passed -eq 0 ]]; then
        failed=1
    elif [[ $listed -eq 0 || $ran -ne $listed ]]; then
        echo "$name: its ${shards[$name]} shards ran $ran tests; it lists $listed" >&2
        failed=1
    else
        split=""
        ((shards[$name] == 1)) || split=" in ${shards[$name]} shards"
        echo "   $name: passed, $ran of $listed tests$split"
    fi
done
[[ $failed -eq 0 ]] || fail "tests failed under Wine"
echo "ok: the model, settings and drawing tests pass under Wine"
