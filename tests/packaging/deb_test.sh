#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package twice, as packaging/build-package.sh builds it (Debian's flags, no
# counter page, warnings as errors here), in two clean build folders, the second under umask 002,
# and checks that both give the same bytes and the usual modes. Then checks the package: the files and where they lie, the data file as a
# configuration file linked from the program's folder, the control fields (dependencies are
# runtime libraries, never -dev packages), lintian (no hardening or AppStream tag either), and
# the packaged program itself: its command line, and that closing its window opens no page.
# Usage: deb_test.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail
build=$1
version=$2
source_dir=$3
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"


# Without dpkg-shlibdeps or file on PATH, cpack stops and says what to install, instead of making
# a package without its libraries in Depends.
for tool in dpkg-shlibdeps file; do
    rm -rf "${work:?}/bin" && mkdir "$work/bin"
    others=()
    for program in /usr/bin/* /usr/sbin/*; do
        [[ ${program##*/} == "$tool" ]] || others+=("$program")
    done
    ln -sf -t "$work/bin" "${others[@]}"
    if PATH="$work/bin" cpack --config "$build/CPackConfig.cmake" -B "$work/without-$tool" \
        >"$work/without.log" 2>&1; then
        fail "cpack made a package without $tool"
    fi
    grep -q "needs $tool" "$work/without.log" || fail "without $tool cpack said: $(cat "$work/without.log")"
    compgen -G "$work/without-$tool/*.deb" >/dev/null && fail "a package was made without $tool"
done

# Two builds of this tree, in folders of different names and depths, at one SOURCE_DATE_EPOCH.
# (Where the tree is no git checkout, the changelog's date stands in for the last commit's.)
if ! git -C "$source_dir" rev-parse HEAD >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(date -d "$(grep -m1 '^ -- ' "$source_dir/packaging/debian/changelog" |
        sed 's/.*>  //')" +%s)
    export SOURCE_DATE_EPOCH
fi
# The package build runs as many jobs as GALTON_JOBS says: a stand-in cmake notes how it is asked
# to build, a stand-in cpack makes an empty package.
mkdir "$work/jobs-bin"
cat >"$work/jobs-bin/cmake" <<'STAND'
#!/bin/sh
[ "$1" != --build ] || echo "$*" >"$GALTON_CALLS"
STAND
cat >"$work/jobs-bin/cpack" <<'STAND'
#!/bin/sh
while [ $# -gt 1 ]; do [ "$1" != -B ] || : >"$2/stand-in.deb"; shift; done
STAND
chmod +x "$work/jobs-bin/"*
GALTON_JOBS=3 GALTON_CALLS="$work/jobs-calls" PATH="$work/jobs-bin:$PATH" \
    "$source_dir/packaging/build-package.sh" "$work/jobs" "$work/jobs-out" >/dev/null ||
    fail "the package build with stand-ins for cmake and cpack"
[[ " $(cat "$work/jobs-calls") " == *" -j 3 "* ]] ||
    fail "GALTON_JOBS=3: the build was asked for '$(cat "$work/jobs-calls")'"

# Both at once, each with half the processors; the second under a builder's umask 002: the
# package must not change with it.
half=$(((${GALTON_JOBS:-$(nproc)} + 1) / 2))
sides=(one second/build)
builds=()
for side in "${sides[@]}"; do
    mask=022
    [[ $side == one ]] || mask=002
    (umask "$mask" && GALTON_JOBS=$half CMAKE_BUILD_PARALLEL_LEVEL=$half \
        "$source_dir/packaging/build-package.sh" "$work/$side" "$work/out-${side%%/*}" \
        -DGALTON_WERROR=ON) >"$work/build-${side%%/*}.log" 2>&1 &
    builds+=($!)
done
for i in 0 1; do
    side=${sides[i]}
    wait "${builds[i]}" || fail "package build in $side: $(tail -n 30 "$work/build-${side%%/*}.log")"
done
arch=$(dpkg --print-architecture)
deb="$work/out-one/galton-board_${version}_$arch.deb"
[[ -f "$deb" ]] || fail "no $deb; the build said: $(tail "$work/build-one.log")"
if ! cmp -s "$deb" "$work/out-second/$(basename "$deb")"; then
    for side in one second; do
        mkdir "$work/x-$side"
        dpkg-deb -R "$work/out-$side/$(basename "$deb")" "$work/x-$side"
    done
    listing() { dpkg-deb -c "$work/out-$1/$(basename "$deb")" | awk '{ print $1, $6 }'; }
    fail "two builds (umask 022 and 002) differ: $({ diff <(listing one) <(listing second)
        diff -r "$work/x-one" "$work/x-second"; } 2>/dev/null | head -n 5)"
fi
# Folders 0755, files 0644 or 0755 (programs), whoever builds it: nothing group- or world-writable.
modes=$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/ { print $1, $6 }')
[[ -z $modes ]] || fail "files of other modes: $modes"
# Neither a build folder nor the build's time is in the package: no file is newer than the last
# commit, and no file names the folders it was built in.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
newest=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC0 tar -t --numeric-owner --full-time -v |
    awk '{ print $4 "T" $5 }' | sort | tail -n 1)
[[ $(date -u -d "${newest/T/ }" +%s) -le $epoch ]] || fail "a file is dated $newest, after the commit"
dpkg-deb -x "$deb" "$work/unpacked"
if grep -rl -e "$work" -e "$source_dir" "$work/unpacked"; then
    fail "the files above name a build or source folder"
fi

# Every compilation of the package's program had Debian's flags, fortify at a level of its own.
grep -q -- '-U_FORTIFY_SOURCE .*-D_FORTIFY_SOURCE=' "$work/one/compile_commands.json" ||
    fail "the package's program is built without fortify"
[[ $(grep -c '"command"' "$work/one/compile_commands.json") -eq \
   $(grep -c -- '-D_FORTIFY_SOURCE=.*-fstack-protector-strong' "$work/one/compile_commands.json") ]] ||
    fail "not every file of the package's program has Debian's flags"
# Ubuntu's compiler defines _FORTIFY_SOURCE itself, at its own level: the flags must not redefine
# it, which -Werror would stop at.
eval "$(GALTON_PRINT_FLAGS=1 "$source_dir/packaging/build-package.sh" "$work/flags" "$work/flags" |
    sed 's/^\([A-Z]*\)=\(.*\)/\1="\2"/')"
echo 'int main() { return 0; }' >"$work/predefined.cpp"
# shellcheck disable=SC2086  # the flags are words
g++ -D_FORTIFY_SOURCE=3 $CXXFLAGS -Werror -c "$work/predefined.cpp" -o "$work/predefined.o" ||
    fail "the package's flags break where the compiler predefines _FORTIFY_SOURCE"

# Contents: exactly these files, links and folders.
dpkg-deb -c "$deb" | awk '{ p = $6; if ($7 == "->") p = p " -> " $8; print substr($1, 1, 1), p }' |
    grep -v '^d' | sort >"$work/contents"
sort >"$work/expected" <<LIST
- ./etc/galton-board/dann.txt
- ./usr/bin/galton-board
- ./usr/bin/galton-board-data
- ./usr/lib/galton-board/GaltonBoard
- ./usr/share/applications/example.galtonboard.GaltonBoard.desktop
- ./usr/share/doc/galton-board/changelog.gz
- ./usr/share/doc/galton-board/README.ru.txt.gz
- ./usr/share/doc/galton-board/copyright
- ./usr/share/icons/hicolor/scalable/apps/galton-board.svg
- ./usr/share/man/man1/galton-board.1.gz
- ./usr/share/metainfo/example.galtonboard.GaltonBoard.metainfo.xml
l ./usr/lib/galton-board/dann.txt -> /etc/galton-board/dann.txt
l ./usr/share/man/man1/galton-board-data.1.gz -> galton-board.1.gz
LIST
diff -u "$work/expected" "$work/contents" || fail "package contents differ (expected first)"

dpkg-deb -x "$deb" "$work/root"
[[ -x "$work/root/usr/lib/galton-board/GaltonBoard" ]] || fail "program not executable"
# The user guide, its Linux part: where the user's file is, and nothing of Windows nor a mark.
guide=$(zcat "$work/root/usr/share/doc/galton-board/README.ru.txt.gz")
[[ $guide == *'~/.config/galton-board/dann.txt'* ]] || fail "the guide does not say where the user's dann.txt is"
[[ $guide == *LOCALAPPDATA* || $guide == *'<!--'* ]] && fail "the guide holds the Windows part or a mark"
[[ "$(tr -d '\r' <"$work/root/etc/galton-board/dann.txt")" == $'100\n6\n2' ]] || fail "sample dann.txt"
desktop-file-validate "$work/root/usr/share/applications/example.galtonboard.GaltonBoard.desktop" ||
    fail "desktop entry does not validate"
desktop="$work/root/usr/share/applications/example.galtonboard.GaltonBoard.desktop"
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$desktop")
[[ "$exec_line" == /usr/bin/galton-board ]] || fail "desktop entry starts '$exec_line'"
action_exec=$(sed -n '/^\[Desktop Action edit-data\]/,/^\[/s/^Exec=//p' "$desktop")
[[ "$action_exec" == /usr/bin/galton-board-data ]] || fail "the entry's action runs '$action_exec'"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == galton-board ]] || fail "package name $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "version $(field Version)"
[[ "$(field Architecture)" == "$arch" ]] || fail "architecture $(field Architecture)"
depends=$(field Depends)
# Debian 13 renamed some libraries for the 64-bit time_t move (libqt6core6t64).
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends" =~ ,\ ${lib//+/\\+}(t64)?\  ]] || fail "Depends lacks $lib: $depends"
done
[[ "$depends" != *-dev* ]] || fail "Depends names a -dev package: $depends"
# The fonts the drawing asks for by name are needed, not only recommended; the browser opener is
# recommended.
for font in fonts-liberation fonts-dejavu-core; do
    [[ ", $depends," == *", $font,"* ]] || fail "Depends lacks $font: $depends"
done
recommends=$(field Recommends)
[[ "$recommends" == xdg-utils ]] || fail "Recommends is '$recommends', not xdg-utils alone"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles >"$work/conffiles"
[[ "$(cat "$work/conffiles")" == /etc/galton-board/dann.txt ]] ||
    fail "conffiles: $(cat "$work/conffiles")"

# lintian: no error and no warning; of the informational tags, none on hardening or AppStream,
# and no override that is not used (unused-override, itself informational).
lintian --pedantic -I --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v 'running with root privileges' "$work/lintian.log")"
if grep -E 'hardening|appstream|unused-override' "$work/lintian.log"; then
    fail "lintian reports the tags above"
fi

# The packaged program: its command line, a run in a real X server whose close opens no page, and
# the user's own data file read through the menu.
"$source_dir/tests/app/command_line.sh" "$work/root/usr/lib/galton-board/GaltonBoard" "$version" ||
    fail "the packaged program's command line"
"$source_dir/scripts/in-x-server.sh" "$source_dir/tests/e2e/program_in_x_server.sh" \
    "$work/root/usr/lib/galton-board/GaltonBoard" "$build/tools/x11_probe" "" ||
    fail "the packaged program in an X server"
"$source_dir/scripts/in-x-server.sh" "$source_dir/tests/e2e/users_data_file.sh" \
    "$work/root/usr/lib/galton-board/GaltonBoard" "$build/tools/x11_probe" "" ||
    fail "the packaged program with the user's data file"
echo "Debian package ok: $(basename "$deb"), built twice alike, Depends: $depends; Recommends: $recommends"
