#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the program for 64-bit Windows on Debian 12 or 13 and lays out the portable folder
# build-windows/GaltonBoard-<version>-windows-x64/ with its .zip, and the NSIS installer.
#   1. Installs what it needs (packages-windows.txt, through install-deps.sh).
#   2. Builds Qt for Windows from Debian's own qt6-base source of the installed host Qt's version,
#      fetched through a private apt source list (the machine's own sources stay as they are).
#      The result is cached under ~/.cache/galton-board/ (GALTON_QT_WINDOWS_CACHE), keyed by the
#      source version, the configure line, the toolchain file and the MinGW version.
#   3. Cross-builds the program, lays out the folder, zips it and makes the installer.
# Options:
#   --tests            also cross-builds the unit tests and runs them under Wine, then checks the
#                      zip end to end under Wine in an X server of its own (scripts/test.sh does)
#   --installer-check  also checks the installer under Wine in fresh prefixes, code pages 1252 and
#                      1251: installed silently, the program and the data file opened through the
#                      Start menu, an edited dann.txt kept through a reinstall, uninstalled. Needs
#                      the 32-bit Wine: adds the i386 architecture and installs wine32:i386, which
#                      may upgrade amd64 libraries (libc6 and others) to match their i386 halves.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
run_tests=0
installer_check=0
for arg in "$@"; do
    case "$arg" in
    --tests) run_tests=1 ;;
    --installer-check) installer_check=1 ;;
    *)
        echo "usage: $0 [--tests] [--installer-check]" >&2
        exit 2
        ;;
    esac
done

"$here/install-deps.sh" windows
jobs=${GALTON_JOBS:-$(nproc)}
triplet=x86_64-w64-mingw32
toolchain=$here/windows/mingw-w64-x86_64.cmake
out=$root/build-windows

# --- Qt for Windows -------------------------------------------------------------------------------
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
mingw_version="$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix) $($triplet-g++-posix -dumpfullversion)"
# The +dfsg tarball drops src/3rdparty/wintab, hence no tablet events. Direct2D stays on: without
# it qwindows.dll does not link. Debian keeps the host Qt's CMake files in the multiarch folder.
qt_configure=(-xplatform win32-g++ -qt-host-path /usr -release -shared -nomake tests -nomake examples
    -no-opengl -no-dbus -no-icu
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-testlib
    -no-feature-concurrent -no-feature-xml -no-feature-tabletevent)
qt_configure_cmake=(-DCMAKE_TOOLCHAIN_FILE="$toolchain"
    "-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake")
qt_key=$({
    echo "qt6-base $qt_source_version"
    echo "${qt_configure[*]} -- ${qt_configure_cmake[*]:1}"  # the toolchain by its text, not its place
    cat "$toolchain"
    echo "mingw $mingw_version"
} | sha256sum | cut -c1-16)
qt_cache=${GALTON_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/galton-board}
qt_prefix=$qt_cache/qt-windows-${qt_source_version//[^A-Za-z0-9.+-]/_}-$qt_key

# Debian's deb-src entries for the mirrors this machine's apt already uses (Debian's own only).
private_source_list() {
    local parts=$1 file
    : >"$parts/debian-src.list"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        sed -n 's/^deb[[:space:]]\+\(.*\/debian\(-security\)\?\/\?[[:space:]].*\)$/deb-src \1/p' "$file" \
            >>"$parts/debian-src.list"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        # One stanza a paragraph; those of Debian's mirrors, as deb-src.
        awk -v RS= -v ORS='\n\n' '/URIs:[^\n]*\/debian(-security)?\/?([ \n]|$)/ && /Types:[^\n]*deb/ {
            sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file" >>"$parts/debian-src-$(basename "$file")"
    done
}

build_qt() {
    local work apt_options
    work=$(mktemp -d "$qt_cache/work.XXXXXX")
    # shellcheck disable=SC2064
    trap "rm -rf '$work'" EXIT
    mkdir -p "$work/parts" "$work/lists/partial"
    private_source_list "$work/parts"
    apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/parts"
        -o Dir::State::Lists="$work/lists" -o Debug::NoLocking=1)
    echo "== Qt for Windows: Debian's qt6-base $qt_source_version source"
    apt-get "${apt_options[@]}" update >"$work/apt-update.log" 2>&1 ||
        { cat "$work/apt-update.log" >&2; exit 1; }
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$qt_source_version") \
        >"$work/apt-source.log" 2>&1 || { cat "$work/apt-source.log" >&2; exit 1; }
    # With Debian's whole patch series, as Debian builds it.
    (cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc src) >"$work/dpkg-source.log" 2>&1 ||
        { cat "$work/dpkg-source.log" >&2; exit 1; }
    echo "== Qt for Windows: configure and build ($jobs jobs; once, cached in $qt_prefix)"
    rm -rf "$qt_prefix"
    mkdir -p "$work/build"
    (cd "$work/build" && "$work/src/configure" -prefix "$qt_prefix" "${qt_configure[@]}" -- \
        "${qt_configure_cmake[@]}") >"$work/configure.log" 2>&1 ||
        { tail -n 60 "$work/configure.log" >&2; exit 1; }
    cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 ||
        { grep -m 20 -B 2 -A 8 'error' "$work/build.log" >&2 || tail -n 60 "$work/build.log" >&2; exit 1; }
    cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; exit 1; }
    echo "qt6-base $qt_source_version (Debian source package), configured with: ${qt_configure[*]}" \
        >"$qt_prefix/galton-qt-source.txt"
}

mkdir -p "$qt_cache"
# Two checkouts building at once would write the same prefix: the second waits for the first's Qt.
exec 9>"$qt_cache/.lock"
flock 9
if [[ -f "$qt_prefix/galton-qt-source.txt" ]]; then
    echo "== Qt for Windows: cached in $qt_prefix"
else
    build_qt
fi
exec 9>&-

# --- The program, its folder and zip, the installer -----------------------------------------------
version=$(sed -n 's/^project(GaltonBoard VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=GaltonBoard-$version-windows-x64
build=$out/build
notices=$out/notices
rm -rf "$notices"
mkdir -p "$notices"
# What the folder's licences/ holds besides the project's own: Qt's licence (the LGPL 3 and the GPL 3
# it builds on), the GCC runtime's (with its library exception) and MinGW-w64's (winpthreads), and
# which Qt source the DLLs were built from.
cp /usr/share/common-licenses/LGPL-3 "$notices/Qt-LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$notices/GPL-3.0.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$notices/GCC-runtime-library-exception.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$notices/MinGW-w64-runtime.txt"
# The notices of the libraries Qt builds in from its own copies (the configure line's -qt-*
# options), from the copyright file of the host's qt6-base, the same source version the DLLs come
# from. A -qt-* library without one stops the build.
qt_copyright=$(compgen -G '/usr/share/doc/qt6-base-dev*/copyright' | head -n1 || true)
[[ -n "$qt_copyright" ]] || { echo "no copyright file of qt6-base-dev in /usr/share/doc" >&2; exit 1; }
python3 "$here/windows/qt-third-party-notices.py" "$qt_copyright" "$notices" "${qt_configure[@]}"
cat >"$notices/Qt-source.txt" <<NOTE
The Qt libraries and plugins in this folder (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll,
platforms/, styles/) are Qt $(sed -n 's/+.*//p' <<<"$qt_source_version") under the GNU LGPL version 3
(Qt-LGPL-3.0.txt, GPL-3.0.txt).

They were built unchanged from Debian's source package qt6-base, version $qt_source_version, with
Debian's patches applied, as "apt-get source qt6-base=$qt_source_version" gives it from any Debian
mirror (and from Debian's snapshot archive once it is gone there), cross-compiled with MinGW-w64 ($mingw_version) and
configured with:

    configure ${qt_configure[*]}

You may replace these DLLs with your own build of the same Qt version.

Qt builds in its own copies of the libraries that configure names with -qt-; their notices are
the Qt-third-party-*.txt files beside this one.
NOTE

# A build folder made with another Qt starts afresh: CMake keeps the first toolchain it was given.
if [[ "$(cat "$build/galton-qt-prefix" 2>/dev/null)" != "$qt_prefix" ]]; then
    rm -rf "$build"
    mkdir -p "$build"
    echo "$qt_prefix" >"$build/galton-qt-prefix"
fi
echo "== The program for Windows ($jobs jobs)"
# -O2, as the Linux build: at -O3 GCC 12 warns of overlapping copies inside std::string that
# cannot happen (-Wrestrict), and warnings are errors here.
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" "${qt_configure_cmake[1]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DGALTON_WERROR=ON -DGALTON_WITH_QT=ON \
    "-DBUILD_TESTING=$(if [[ $run_tests -eq 1 ]]; then echo ON; else echo OFF; fi)" -DGALTON_BENCHMARKS=OFF \
    -DGALTON_GTEST_SOURCE_DIR=/usr/src/googletest -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
    -DGALTON_WINDOWS_NOTICES="$notices" >"$out/configure.log" 2>&1 ||
    { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$jobs"

echo "== The folder $name and its zip"
rm -rf "${out:?}/$name" "$out/$name.zip"
cmake --install "$build" --strip --prefix "$out/$name" >/dev/null
echo "== Their resources"
for exe in GaltonBoard GaltonBoardData; do
    "$here/windows/check-resources.sh" "$out/$name/$exe.exe" "$version"
done
(cd "$out" && zip -qr -X "$name.zip" "$name")
echo "== The installer (made beside the checks under Wine)"
(cd "$build" && cpack -B "$out/installer" >"$out/cpack.log" 2>&1) &
cpack_pid=$!
installer=$out/installer/$name-setup.exe
installer_made() {
    wait "$cpack_pid" || { cat "$out/cpack.log" >&2; exit 1; }
    [[ -f "$installer" ]] || { echo "no installer at $installer" >&2; exit 1; }
    echo "   $out/$name/ ($(du -sm "$out/$name" | cut -f1) MB), $out/$name.zip ($(du -m "$out/$name.zip" | cut -f1) MB)"
    echo "   $installer ($(du -m "$installer" | cut -f1) MB)"
}

# --- Checks under Wine ----------------------------------------------------------------------------
if [[ $run_tests -eq 1 ]]; then
    # The end-to-end check compares the board with the Linux build's and uses its X11 probe.
    linux_build=${GALTON_LINUX_BUILD:-$root/build}
    [[ -f "$linux_build/build.ninja" ]] ||
        { echo "no Linux build in $linux_build: scripts/test.sh makes it first" >&2; exit 1; }
    cmake --build "$linux_build" -j "$jobs" --target GaltonBoard x11_probe
    counter_host=$(sed -n 's/^GALTON_COUNTER_URL:STRING=//p' "$build/CMakeCache.txt")
    # The two checks at once, each in an X server and a Wine prefix of its own; what each said is
    # shown once it has ended, with the seconds it took.
    timed() {  # log command...
        local log=$1 start=$SECONDS status=0
        shift
        "$@" >"$log" 2>&1 || status=$?
        echo "$((SECONDS - start)) s" >"$log.took"
        return "$status"
    }
    timed "$out/unit-tests.log" "$here/in-x-server.sh" "$root/tests/wine/unit_tests_under_wine.sh" \
        "$build" "$qt_prefix" &
    unit_pid=$!
    timed "$out/zip-check.log" "$here/in-x-server.sh" "$root/tests/wine/zip_under_wine.sh" \
        "$out/$name.zip" "$linux_build/app/GaltonBoard" "$linux_build/tools/x11_probe" \
        "$counter_host" &
    zip_pid=$!
    failed=0
    wait "$unit_pid" || failed=1
    echo "== The tests under Wine ($(cat "$out/unit-tests.log.took"))"
    cat "$out/unit-tests.log"
    wait "$zip_pid" || failed=1
    echo "== The zip under Wine, in a fresh prefix ($(cat "$out/zip-check.log.took"))"
    cat "$out/zip-check.log"
    installer_made
    [[ $failed -eq 0 ]] || exit 1
else
    installer_made
fi

# --- The installer under Wine (not part of the test command) --------------------------------------
if [[ $installer_check -eq 1 ]]; then
    # The installer is a 32-bit program: Wine runs it only with its 32-bit half, from i386 multiarch.
    as_root=()
    [[ $(id -u) -eq 0 ]] || as_root=(sudo)
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        echo "== Adding the i386 architecture for the 32-bit Wine"
        "${as_root[@]}" dpkg --add-architecture i386
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    fi
    if [[ "$(dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null)" != "install ok installed" ]]; then
        echo "== Installing wine32:i386"
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends wine32:i386
    fi
    probe=$out/x11_probe
    g++ -O1 -o "$probe" "$root/tools/x11_probe.cpp" -lX11
    echo "== The installer under Wine, in a fresh prefix"
    "$here/in-x-server.sh" "$root/tests/wine/installer_under_wine.sh" "$installer" "$probe"
fi
