#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tree's style, checked before anything is built: shellcheck over every shell script (those
# ending in .sh and those whose first line starts a shell; a sourced file names its shell on a
# "# shellcheck shell=bash" line) and clang-format with the project's .clang-format over every
# C++ file. Any finding fails; no file is changed. clang-format -i FILE mends a C++ file.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
    echo "style-check: $*" >&2
    exit 1
}
mapfile -t files < <(git ls-files --cached --others --exclude-standard)
shell=() cxx=()
for file in "${files[@]}"; do
    [[ -f $file ]] || continue
    case $file in
    *.cpp | *.h) cxx+=("$file") ;;
    *.sh) shell+=("$file") ;;
    *) if head -n1 "$file" | grep -qE '^#!.*\b(ba|da)?sh\b'; then shell+=("$file"); fi ;;
    esac
done
# An empty list would pass unseen.
[[ ${#shell[@]} -gt 0 && ${#cxx[@]} -gt 0 ]] ||
    fail "found ${#shell[@]} shell scripts and ${#cxx[@]} C++ files: not in a git checkout?"

echo "== shellcheck (${#shell[@]} scripts)"
# A few scripts to a run, GALTON_JOBS (default: one per processor) runs at a time: following
# every sourced file makes one run over all of them take seconds.
printf '%s\0' "${shell[@]}" |
    xargs -0 -n 4 -P "${GALTON_JOBS:-$(nproc)}" shellcheck -x -P SCRIPTDIR ||
    fail "shellcheck found the above"
echo "== clang-format (${#cxx[@]} files)"
clang-format --dry-run --Werror "${cxx[@]}"
echo "style clean"
