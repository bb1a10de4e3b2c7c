#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The static analysis fails, and never says "clean", where it cannot do its work: a build folder
# without a compile database, or a log it cannot write.
# Usage: static_analysis_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
script="$1/scripts/static-analysis.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
expect_failure() {  # what, build folder, part of the message
    local out status=0
    out=$("$script" "$2" 2>&1) || status=$?
    [[ $status -ne 0 ]] || { echo "FAIL: $1: exit status 0" >&2; failures=$((failures + 1)); }
    [[ $out != *clean* ]] || { echo "FAIL: $1: said clean" >&2; failures=$((failures + 1)); }
    [[ $out == *"$3"* ]] || { echo "FAIL: $1: said '$out'" >&2; failures=$((failures + 1)); }
}

expect_failure "missing build folder" "$work/nowhere" "no compile database"
mkdir "$work/unwritable"
cp "$2/compile_commands.json" "$work/unwritable/"
mkdir "$work/unwritable/clang-tidy.log"  # a folder where the log goes: unwritable even for root
expect_failure "unwritable log" "$work/unwritable" "cannot write the log"

[[ $failures -eq 0 ]] && echo "ok: static analysis fails loudly"
exit $((failures > 0))
