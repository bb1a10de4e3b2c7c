#!/usr/bin/env bash
# cppcheck and clang-tidy over the program's own sources; any finding fails.
# Needs the compile database of a configured build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=$(nproc)

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- \
    'model/*.cpp' 'settings/*.cpp' 'drawing/*.cpp' 'window/*.cpp')

echo "== cppcheck"
cppcheck --quiet --error-exitcode=1 --std=c++20 --language=c++ --library=qt \
    --enable=warning,performance,portability --inline-suppr \
    --suppress=missingIncludeSystem -I . "${sources[@]}"

echo "== clang-tidy"
# clang-tidy's own exit status is not needed: every finding is a "warning:" or "error:" line.
printf '%s\n' "${sources[@]}" |
    xargs -P "$jobs" -n 4 clang-tidy --quiet -p "$build" >"$build/clang-tidy.log" 2>&1 || true
if grep -qE 'warning:|error:' "$build/clang-tidy.log"; then
    cat "$build/clang-tidy.log"
    exit 1
fi
echo "static analysis clean"
