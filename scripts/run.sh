#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds (in the build/ folder scripts/test.sh uses, incrementally) and
# starts the program. The build puts a sample dann.txt beside the program unless one is there
# already. Installs only what building and running needs (packages-run.txt): the tests and
# benchmarks stay out of this build until scripts/test.sh switches them on. Warnings do not stop
# this build: a newer compiler may warn where CI's did not, and warnings as errors belong to the
# test command (so switching between the two commands rebuilds once).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
# GALTON_WITH_QT is on by default; said again so that a build/ configured without Qt gets it.
echo "== configure and build the program"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGALTON_WERROR=OFF -DGALTON_WITH_QT=ON \
    -DBUILD_TESTING=OFF -DGALTON_BENCHMARKS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target GaltonBoard
exec build/app/GaltonBoard
