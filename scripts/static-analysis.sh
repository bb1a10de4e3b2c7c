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
# From 2.11 cppcheck stops following branches in long functions at its normal check level and
# says so on an "information:" line, which fails the run: analyse everything instead. Older
# releases know no such option.
version=$(cppcheck --version | sed -n 's/^Cppcheck \([0-9]*\)\.\([0-9]*\).*/\1 \2/p')
read -r major minor <<<"$version"
level=()
if ((major > 2 || (major == 2 && minor >= 11))); then
    level=(--check-level=exhaustive)
fi
cppcheck --quiet --error-exitcode=1 --std=c++20 --language=c++ --library=qt "${level[@]}" \
    --enable=warning,performance,portability --inline-suppr \
    --suppress=missingIncludeSystem -I . "${sources[@]}"

echo "== clang-tidy"
# clang-tidy's own exit status is not needed: every finding is a "warning:" or "error:" line.
# The Windows-only files are in no compile database of a Linux build; the Windows cross build
# compiles them with warnings as errors.
printf '%s\n' "${sources[@]}" | grep -v '_windows\.cpp$' |
    xargs -P "$jobs" -n 4 clang-tidy --quiet -p "$build" >"$build/clang-tidy.log" 2>&1 || true
if grep -qE 'warning:|error:' "$build/clang-tidy.log"; then
    cat "$build/clang-tidy.log"
    exit 1
fi
echo "static analysis clean"
