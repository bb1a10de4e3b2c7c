#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from this source tree in a build folder of its own, the way Debian
# builds packages: with Debian's build flags (dpkg-buildflags with every hardening feature:
# fortify, stack protector, relro, bindnow, PIE), without the counter page on close (Debian lets
# no package report its use without the user's consent), and reproducibly: SOURCE_DATE_EPOCH is
# the last commit's time and no build path reaches the files, so two builds of one commit in two
# clean folders give the same bytes.
# Usage: build-package.sh BUILD_DIR OUTPUT_DIR [CMAKE_ARGUMENT...]
# (CMake arguments come last and win, e.g. -DGALTON_SITE_URL=...; the .deb lands in OUTPUT_DIR.)
# GALTON_JOBS sets the number of build jobs (default: one per processor).
set -euo pipefail
# The folders of the package take their modes from the umask they are made under: a builder's
# 002 would make every one group-writable, on the installed system too. Debian builds under 022
# (dpkg-buildpackage --sanitize-env sets it), and so does this, whatever the caller's.
umask 022
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -ge 2 ]] || { echo "usage: $0 BUILD_DIR OUTPUT_DIR [CMAKE_ARGUMENT...]" >&2; exit 2; }
mkdir -p "$1" "$2"
build_dir=$(cd "$1" && pwd)
output_dir=$(cd "$2" && pwd)
shift 2

for tool in dpkg-buildflags dpkg-shlibdeps; do
    command -v "$tool" >/dev/null ||
        { echo "$0: $tool is missing; install dpkg-dev" >&2; exit 1; }
done

if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) ||
        { echo "$0: not a git checkout; set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

# Debian's flags. Where the compiler defines _FORTIFY_SOURCE by itself (Ubuntu's does, with its
# own level), defining it again warns of a redefinition, which -Werror turns into an error: the
# flags' own level is set only after undefining the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flag() { (cd "$source_dir" && dpkg-buildflags --get "$1"); }
cppflags=$(flag CPPFLAGS)
if [[ $cppflags == *-D_FORTIFY_SOURCE* ]]; then
    cppflags="-U_FORTIFY_SOURCE $cppflags"
fi
# Paths in debug information and __FILE__ become relative, whichever folders the build used;
# the build-id, a hash over the whole linked file, then no longer depends on them either.
prefix_maps="-ffile-prefix-map=$source_dir=. -ffile-prefix-map=$build_dir=."
cxxflags="$cppflags $(flag CXXFLAGS) $prefix_maps"
ldflags=$(flag LDFLAGS)
if [[ ${GALTON_PRINT_FLAGS:-} == 1 ]]; then
    printf 'CXXFLAGS=%s\nLDFLAGS=%s\n' "$cxxflags" "$ldflags"
    exit 0
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# moc's files name the header they are for as the sources include it ("window/form1.h", set in
# window/CMakeLists.txt), not by a path from the build folder up to the source tree, whose depth
# would differ from one build folder to the next.
cmake -S "$source_dir" -B "$build_dir" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DGALTON_COUNTER_URL= -DBUILD_TESTING=OFF -DGALTON_BENCHMARKS=OFF "$@" >/dev/null
cmake --build "$build_dir" --target GaltonBoard -j "${GALTON_JOBS:-$(nproc)}"
cpack --config "$build_dir/CPackConfig.cmake" -B "$output_dir" >"$build_dir/cpack.log" 2>&1 ||
    { cat "$build_dir/cpack.log" >&2; exit 1; }
rm -rf "$output_dir/_CPack_Packages"
ls "$output_dir"/*.deb
