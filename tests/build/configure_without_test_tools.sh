#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A plain configure on a machine without GoogleTest and Google Benchmark, as a packager or a
# cross-build writes it: it must succeed, keep the program, leave the tests and benchmarks out and
# say so. (The missing packages are hidden from find_package; nothing is built.)
# Usage: configure_without_test_tools.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"

cmake -S "$source_dir" -B "$work/b" -G Ninja -DGALTON_BENCHMARKS=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "the configure stopped"; }
grep -q "GTest not found: the tests are left out" "$work/configure.log" ||
    fail "the configure did not say the tests are left out"
grep -q "benchmark not found: the benchmarks are left out" "$work/configure.log" ||
    fail "the configure did not say the benchmarks are left out"
ninja -C "$work/b" -t targets all >"$work/targets"
grep -q '^app/GaltonBoard:' "$work/targets" || fail "no program to build"
if grep -qE '_tests:|_bench:' "$work/targets"; then
    fail "test or benchmark programs without their packages"
fi

# Asked for outright, the same configure stops instead.
if cmake -S "$source_dir" -B "$work/strict" -G Ninja -DGALTON_REQUIRE_TEST_TOOLS=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/strict.log" 2>&1; then
    fail "GALTON_REQUIRE_TEST_TOOLS let a configure without GoogleTest pass"
fi
echo "ok"
