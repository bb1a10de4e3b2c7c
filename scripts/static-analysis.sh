#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# cppcheck and clang-tidy over the program's own sources; any finding fails.
# Needs the compile database of a configured build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${GALTON_JOBS:-$(nproc)}
fail() {
    echo "static-analysis: $*" >&2
    exit 1
}
# Checked before anything runs: without them every clang-tidy run would fail unseen.
[[ -f "$build/compile_commands.json" ]] ||
    fail "no compile database $build/compile_commands.json; configure the build folder first"
log="$build/clang-tidy.log"
: 2>/dev/null >"$log" || fail "cannot write the log $log"

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- \
    'model/*.cpp' 'settings/*.cpp' 'drawing/*.cpp' 'speech/*.cpp' 'platform/*.cpp' \
    'accessibility/*.cpp' 'window/*.cpp' 'app/*.cpp')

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
# The other systems' files (the Windows ones, and those for a system without X11 or Debian's
# packages) are in no compile database of a Linux build; the Windows cross build compiles them
# with warnings as errors. A source found clean before with the same inputs (its
# includes, flags and the configuration) is not analysed again: see clang-tidy-cached.py.
mapfile -t linux_sources < <(printf '%s\n' "${sources[@]}" | grep -Ev '_(windows|none)\.cpp$')
python3 scripts/clang-tidy-cached.py "$build" "$jobs" "$log" "${linux_sources[@]}"
echo "static analysis clean"
