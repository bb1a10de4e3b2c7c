#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The style check fails, naming the file, for a C++ file that drifts from .clang-format, a shell
# script with a shellcheck finding, and a sourced shell file that names no shell; it finds the
# scripts that have no .sh by their first line; a clean tree passes. It changes no file.
# Usage: style_check_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
keep_going

# A git checkout of its own with the script, the project's .clang-format, one clean C++ file and
# one clean script, and whatever a case adds (FILE TEXT pairs).
tree() {  # folder, then pairs of file and text
    local folder=$1
    shift
    mkdir -p "$folder/scripts" "$folder/model"
    cp "$source_dir/scripts/style-check.sh" "$folder/scripts/"
    cp "$source_dir/.clang-format" "$folder/"
    printf '// One.\nint One() {\n    return 1;\n}\n' >"$folder/model/one.cpp"
    printf '#!/usr/bin/env bash\necho "one"\n' >"$folder/scripts/one.sh"
    while [[ $# -gt 1 ]]; do
        mkdir -p "$(dirname "$folder/$1")"
        printf '%s\n' "$2" >"$folder/$1"
        shift 2
    done
    git -C "$folder" init -q
}
check() {  # folder: runs the copy's style check
    out=$("$1/scripts/style-check.sh" 2>&1)
    status=$?
}
expect_finding() {  # what, folder, the file it must name
    check "$2"
    [[ $status -ne 0 ]] || fail "$1: exit status 0: $out"
    [[ $out != *"style clean"* ]] || fail "$1: said clean: $out"
    [[ $out == *"$3"* ]] || fail "$1: did not name $3: $out"
}

tree "$work/clean"
check "$work/clean"
[[ $status -eq 0 && $out == *"style clean"* ]] || fail "a clean tree: status $status: $out"

tree "$work/drift" model/two.cpp 'int Two() { return    2; }'
expect_finding "a drifted C++ file" "$work/drift" model/two.cpp
[[ $(cat "$work/drift/model/two.cpp") == 'int Two() { return    2; }' ]] ||
    fail "the drifted file was changed"

tree "$work/finding" scripts/two.sh $'#!/usr/bin/env bash\nrm -rf $1/bin'
expect_finding "a shellcheck finding" "$work/finding" scripts/two.sh

tree "$work/sourced" scripts/lib.sh $'# Sourced.\nwork=$(mktemp -d)'
expect_finding "a sourced file without a shell" "$work/sourced" scripts/lib.sh

tree "$work/no-suffix" packaging/launcher.in $'#!/bin/sh\ncat $1'
expect_finding "a script without .sh" "$work/no-suffix" packaging/launcher.in

finish "ok: the style check names each finding and passes a clean tree"
