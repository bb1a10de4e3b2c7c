#!/usr/bin/env bash
# Installs what is missing (packages-run.txt and packages-package.txt), builds the program in
# build/ (reusing the configuration scripts/run.sh or scripts/test.sh left there) and makes the
# Debian package there with CPack. Prints the package's path and the command that installs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
if [[ ! -f build/CMakeCache.txt ]]; then
    echo "== configure the program"
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGALTON_WITH_QT=ON \
        -DBUILD_TESTING=OFF -DGALTON_BENCHMARKS=OFF >/dev/null
fi
echo "== build the program"
cmake --build build -j "$(nproc)" --target GaltonBoard
echo "== make the Debian package"
(cd build && cpack -G DEB)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
deb="build/galton-board_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || { echo "package.sh: cpack made no $deb" >&2; exit 1; }
echo "== Made $deb; install it with:"
echo "    sudo apt-get install ./$deb"
