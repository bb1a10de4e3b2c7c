#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# clang-tidy's kept results are reused only while everything a source's analysis reads is as it
# was: a finding put into a header (the source itself unchanged), a changed compile flag and a
# changed .clang-tidy each bring a new run, and the finding is reported. Counts the runs through
# a clang-tidy on PATH that passes everything on to the real one.
# Usage: clang_tidy_cache_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
keep_going

mkdir -p "$work/bin" "$work/tree/model" "$work/build"
cat >"$work/bin/clang-tidy" <<STUB
#!/bin/sh
[ "\$1" = --version ] || echo run >>"$work/runs"
exec $(command -v clang-tidy) "\$@"
STUB
chmod +x "$work/bin/clang-tidy"
cp "$source_dir/.clang-tidy" "$work/tree/"
clean_header='int twice(int value, int unused);'
printf '%s\n' "$clean_header" >"$work/tree/model/twice.h"
printf '#include "model/twice.h"\nint twice(int value, int unused) { return 2 * value; }\n' \
    >"$work/tree/model/twice.cpp"
database() {  # extra compile flags
    cat >"$work/build/compile_commands.json" <<JSON
[{"directory": "$work/build", "file": "$work/tree/model/twice.cpp",
  "command": "c++ -std=c++20 $1 -I$work/tree -o twice.o -c $work/tree/model/twice.cpp"}]
JSON
}
database ""

# Runs the analysis; checks its status and how many times clang-tidy ran in all so far.
expect() {  # what, status, runs, [a word the output holds]
    local out status=0
    out=$(PATH="$work/bin:$PATH" python3 "$source_dir/scripts/clang-tidy-cached.py" \
        "$work/build" 2 "$work/log" "$work/tree/model/twice.cpp" 2>&1) || status=$?
    local runs
    runs=$(wc -l <"$work/runs" 2>/dev/null || echo 0)
    [[ $status -eq $2 ]] || fail "$1: status $status, not $2; said: $out"
    [[ $runs -eq $3 ]] || fail "$1: clang-tidy ran $runs times in all, not $3"
    [[ -z "${4:-}" || $out == *"$4"* ]] || fail "$1: no '$4' in: $out"
}

expect "first run" 0 1
expect "nothing changed" 0 1
cat >"$work/tree/model/twice.h" <<'HEADER'
int twice(int value, int unused);
inline int sign(int value) { if (value < 0) return -1; else return 1; }
HEADER
expect "a finding in the header" 1 2 "twice.h"
expect "the finding still there" 1 3 "twice.h"
printf '%s\n' "$clean_header" >"$work/tree/model/twice.h"
expect "the header as at first" 0 3
database "-DGALTON_PROBE=1"
expect "another compile flag" 0 4
printf '  misc-unused-parameters,\n' >"$work/extra"
sed -i "/^  -\*,/r $work/extra" "$work/tree/.clang-tidy"
expect "a check added to .clang-tidy" 1 5 "misc-unused-parameters"

finish "ok: clang-tidy's results are reused only for unchanged inputs"
