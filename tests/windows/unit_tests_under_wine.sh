#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the cross-built test programs of the model, the data file and the drawing under Wine, in a
# fresh prefix, with the Qt and GCC runtime DLLs found through WINEPATH. The drawing's tests run on
# the Windows platform plugin (the real font database; the offscreen one has no fonts there).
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

failed=0
run() {  # name exe args...
    local name=$1
    shift
    echo "== under Wine: $name"
    # The last program's wineserver lingers a few seconds; a program that connects while it shuts
    # down fails at once ("recvmsg: Connection reset by peer"), so each starts on a server of its own.
    wineserver -w
    if ! wine "$@" >"$work/$name.log" 2>&1; then
        grep -E '^\[  FAILED  \]|Failure' "$work/$name.log" >&2 || tail -n 20 "$work/$name.log" >&2
        failed=1
    fi
    grep -E '^\[  PASSED  \]|^\[==========\] .* ran' "$work/$name.log" || true
}
run model_tests "$build/tests/model/model_tests.exe"
run model_soak_tests "$build/tests/model/model_soak_tests.exe"
run settings_tests "$build/tests/settings/settings_tests.exe"
run drawing_tests "$build/tests/drawing/drawing_tests.exe" -platform windows
[[ $failed -eq 0 ]] || fail "tests failed under Wine"
echo "ok: the model, settings and drawing tests pass under Wine"
