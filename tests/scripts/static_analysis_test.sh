#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The static analysis fails, and never says "clean", where it cannot do its work (a build folder
# without a compile database, a log it cannot write, no clang-tidy to run) or where cppcheck
# reports a finding.
# Usage: static_analysis_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
script="$1/scripts/static-analysis.sh"
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
keep_going
expect_failure() {  # what, build folder, part of the message, [the script's copy to run]
    local out status=0
    out=$("${4:-$script}" "$2" 2>&1) || status=$?
    [[ $status -ne 0 ]] || fail "$1: exit status 0"
    [[ $out != *clean* ]] || fail "$1: said clean"
    [[ $out == *"$3"* ]] || fail "$1: said '$out'"
}

expect_failure "missing build folder" "$work/nowhere" "no compile database"
mkdir "$work/unwritable"
cp "$2/compile_commands.json" "$work/unwritable/"
mkdir "$work/unwritable/clang-tidy.log"  # a folder where the log goes: unwritable even for root
expect_failure "unwritable log" "$work/unwritable" "cannot write the log"

# A tree of its own, one source in it, so the real cppcheck runs in a moment: the script as it
# is, in a git checkout of that one file, with an empty compile database.
tree() {  # folder, the source's text
    mkdir -p "$1/scripts" "$1/model" "$1/build"
    cp "$script" "$1/scripts/"
    cp "$(dirname "$script")/clang-tidy-cached.py" "$1/scripts/"
    printf '%s\n' "$2" >"$1/model/one.cpp"
    echo '[]' >"$1/build/compile_commands.json"
    git -C "$1" init -q
}
# Only the named tools, for a PATH on which clang-tidy is missing.
tools() {  # folder, tools
    local folder=$1 tool
    shift
    mkdir -p "$folder"
    for tool in "$@"; do
        ln -s "$(command -v "$tool")" "$folder/$tool"
    done
    # The interpreter itself: a python3 on PATH may be a shim that needs more of PATH.
    ln -s "$(python3 -c 'import sys; print(sys.executable)')" "$folder/python3"
}
tools "$work/tools" bash git xargs grep sed nproc cat dirname cppcheck
# A clang-tidy that finds nothing, so that only cppcheck can fail the run.
mkdir "$work/quiet-tidy"
printf '#!/bin/sh\nexit 0\n' >"$work/quiet-tidy/clang-tidy"
chmod +x "$work/quiet-tidy/clang-tidy"

tree "$work/finding" 'int Last() { int cups[2] = {1, 2}; return cups[2]; }'
PATH="$work/quiet-tidy:$PATH" expect_failure "a cppcheck finding" "$work/finding/build" \
    "arrayIndexOutOfBounds" "$work/finding/scripts/static-analysis.sh"
# No clang-tidy to run at all.
tree "$work/no-tidy" 'int Last() { int cups[2] = {1, 2}; return cups[1]; }'
PATH="$work/tools" expect_failure "no clang-tidy" "$work/no-tidy/build" \
    "clang-tidy did not run" "$work/no-tidy/scripts/static-analysis.sh"

finish "ok: static analysis fails loudly"
