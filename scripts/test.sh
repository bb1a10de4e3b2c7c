#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the style of the tree (shellcheck, clang-format), builds
# everything and runs every test: a normal build with warnings as errors, static analysis of the
# sources, then the whole suite again built with AddressSanitizer and UndefinedBehaviorSanitizer
# (which also runs the data-file fuzzer), and last the Windows build: cross-built, its tests run
# under Wine and its zip checked there end to end.
# Incremental: a second run rebuilds only what changed. GALTON_JOBS sets the number of build and
# test jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh test

jobs=${GALTON_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

echo "== style"
scripts/style-check.sh

echo "== build (g++, warnings are errors)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGALTON_WERROR=ON \
    -DGALTON_WITH_QT=ON -DBUILD_TESTING=ON -DGALTON_BENCHMARKS=ON -DGALTON_REQUIRE_TEST_TOOLS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== static analysis"
scripts/static-analysis.sh build

echo "== licence lines"
scripts/spdx-check.sh

echo "== build with sanitizers (clang, ASan + UBSan)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DGALTON_WERROR=ON -DGALTON_SANITIZE=ON -DGALTON_FUZZ=ON -DGALTON_WITH_QT=ON \
    -DBUILD_TESTING=ON -DGALTON_BENCHMARKS=OFF -DGALTON_REQUIRE_TEST_TOOLS=ON >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# The symbolizer of clang's own release makes the reports readable; it need not be on PATH.
symbolizer=$(clang++ -print-prog-name=llvm-symbolizer)
if [[ -x "$symbolizer" ]]; then
    export ASAN_SYMBOLIZER_PATH=$symbolizer
    UBSAN_OPTIONS+=":external_symbolizer_path=$symbolizer"
else
    echo "warning: no llvm-symbolizer for $(clang++ --version | head -n1); reports show bare addresses" >&2
fi
ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== Windows: cross-built, tested under Wine"
scripts/build-windows.sh --tests
