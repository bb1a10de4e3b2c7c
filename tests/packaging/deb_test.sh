#!/usr/bin/env bash
# Builds the Debian package from the build tree into a temporary folder and checks it: the files
# and where they lie, the data file as a configuration file linked from the program's folder,
# the control fields (dependencies are runtime libraries, never -dev packages), and lintian.
# Usage: deb_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Without dpkg-shlibdeps or file on PATH, cpack stops and says what to install, instead of making
# a package without its libraries in Depends.
for tool in dpkg-shlibdeps file; do
    rm -rf "$work/bin" && mkdir "$work/bin"
    for program in /usr/bin/* /usr/sbin/*; do
        [[ $(basename "$program") == "$tool" ]] || ln -sf "$program" "$work/bin/"
    done
    if PATH="$work/bin" cpack --config "$build/CPackConfig.cmake" -B "$work/without-$tool" \
        >"$work/without.log" 2>&1; then
        fail "cpack made a package without $tool"
    fi
    grep -q "needs $tool" "$work/without.log" || fail "without $tool cpack said: $(cat "$work/without.log")"
    compgen -G "$work/without-$tool/*.deb" >/dev/null && fail "a package was made without $tool"
done

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
arch=$(dpkg --print-architecture)
deb="$work/galton-board_${version}_$arch.deb"
[[ -f "$deb" ]] || fail "no $deb; cpack said: $(cat "$work/cpack.log")"

# Contents: exactly these files, links and folders.
dpkg-deb -c "$deb" | awk '{ p = $6; if ($7 == "->") p = p " -> " $8; print substr($1, 1, 1), p }' |
    grep -v '^d' | sort >"$work/contents"
sort >"$work/expected" <<LIST
- ./etc/galton-board/dann.txt
- ./usr/bin/galton-board
- ./usr/lib/galton-board/GaltonBoard
- ./usr/share/applications/galton-board.desktop
- ./usr/share/doc/galton-board/changelog.gz
- ./usr/share/doc/galton-board/copyright
- ./usr/share/icons/hicolor/scalable/apps/galton-board.svg
- ./usr/share/man/man1/galton-board.1.gz
l ./usr/lib/galton-board/dann.txt -> /etc/galton-board/dann.txt
LIST
diff -u "$work/expected" "$work/contents" || fail "package contents differ (expected first)"

dpkg-deb -x "$deb" "$work/root"
[[ -x "$work/root/usr/lib/galton-board/GaltonBoard" ]] || fail "program not executable"
[[ "$(tr -d '\r' <"$work/root/etc/galton-board/dann.txt")" == $'100\n6\n2' ]] || fail "sample dann.txt"
desktop-file-validate "$work/root/usr/share/applications/galton-board.desktop" ||
    fail "desktop entry does not validate"
exec_line=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/galton-board.desktop")
[[ "$exec_line" == galton-board ]] || fail "desktop entry starts '$exec_line'"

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

# lintian: no error and no warning (informational tags are allowed).
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v 'running with root privileges' "$work/lintian.log")"
echo "Debian package ok: $(basename "$deb"), Depends: $depends; Recommends: $recommends"
