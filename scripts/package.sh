#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing (packages-run.txt and packages-package.txt) and makes the Debian
# package as Debian builds it (packaging/build-package.sh: Debian's hardening flags, no counter
# page on close, reproducible) in build-deb/. Prints the package's path and the command that
# installs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
echo "== build the program and make the Debian package"
packaging/build-package.sh build-deb build-deb/out >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-deb/CMakeCache.txt)
deb="build-deb/out/galton-board_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || { echo "package.sh: no $deb was made" >&2; exit 1; }
echo "== Made $deb; install it with:"
echo "    sudo apt-get install ./$deb"
