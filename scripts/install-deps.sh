#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian or Ubuntu packages that are missing: those in packages-run.txt, with
# "package" also those in packages-package.txt (making the Debian package), and with "test" also
# those in packages-test.txt plus the sanitizer runtime and the symbolizer of the installed (or
# about to be installed) clang release.
# As root it runs apt-get itself, otherwise through sudo. Without either (no sudo, or one that
# refuses this user) it prints the command to run as root and stops with status 1 before changing
# anything.
# "orca" adds packages-orca.txt to the test lists (the check with the real screen reader), and
# "windows" takes the packages-windows.txt of scripts/build-windows.sh.
# Usage: install-deps.sh run|package|test|orca|windows
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
case "${1:-}" in
run) lists=("$here/packages-run.txt") ;;
package) lists=("$here/packages-run.txt" "$here/packages-package.txt") ;;
test) lists=("$here/packages-run.txt" "$here/packages-package.txt" "$here/packages-test.txt") ;;
orca) lists=("$here/packages-run.txt" "$here/packages-package.txt" "$here/packages-test.txt"
    "$here/packages-orca.txt") ;;
windows) lists=("$here/packages-windows.txt") ;;
*)
    echo "usage: $0 run|package|test|orca|windows" >&2
    exit 2
    ;;
esac

mapfile -t wanted < <("$here/listed-packages.sh" "${lists[@]}")

installed() { [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == "install ok installed" ]]; }
known() { apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: //p' | grep -v '(none)' >/dev/null; }

# The clang release: the installed one, else the one the "clang" package would bring.
clang_release() {
    if command -v clang >/dev/null; then
        clang --version | sed -n 's/.*clang version \([0-9]\+\).*/\1/p' | head -n1
    else
        apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9]\+\)$/\1/p' | head -n1
    fi
}

# Packages named after the clang release: the sanitizer runtime (a package of its own from
# clang 14 on Debian; older Ubuntu releases ship it in libclang-common-N-dev, which clang needs
# anyway) and llvm-N, which holds llvm-symbolizer for readable sanitizer reports.
release_packages() {
    local n
    n=$(clang_release)
    [[ -n "$n" ]] || return 0
    if installed "libclang-rt-$n-dev" || known "libclang-rt-$n-dev"; then
        echo "libclang-rt-$n-dev"
    fi
    echo "llvm-$n"
}

# Stops when apt would bring a CMake or Qt older than CMakeLists.txt asks for (Ubuntu 22.04 has
# CMake 3.22 and Qt 6.2), before anything is installed.
top="$here/../CMakeLists.txt"
least_cmake=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\).*/\1/p' "$top")
least_qt=$(sed -n 's/.*find_package(Qt6 \([0-9.]*\) .*/\1/p' "$top" | head -n1)
check_versions() {
    local pkg least version
    for pkg in "$@"; do
        case "$pkg" in
        cmake) least=$least_cmake ;;
        qt6-base-dev) least=$least_qt ;;
        *) continue ;;
        esac
        version=$(apt-cache policy "$pkg" 2>/dev/null | sed -n 's/^ *Candidate: //p')
        if [[ -n "$version" && "$version" != "(none)" ]] && dpkg --compare-versions "$version" lt "$least"; then
            echo "This system's $pkg is $version; the build needs $least or newer." >&2
            echo "Nothing was installed. See the supported systems in README.md." >&2
            exit 1
        fi
    done
}

missing_of() {
    local pkg
    for pkg in "$@"; do
        installed "$pkg" || echo "$pkg"
    done
}

with_release=0
[[ "$1" == test ]] && with_release=1
missing_with_release() {
    local release=()
    [[ $with_release -eq 1 ]] && mapfile -t release < <(release_packages)
    missing_of "${wanted[@]}" "${release[@]}"
}
mapfile -t missing < <(missing_with_release)
# Nothing to install, unless clang's release cannot be known yet (no clang, no package lists).
if [[ ${#missing[@]} -eq 0 && ($with_release -eq 0 || -n "$(clang_release)") ]]; then
    exit 0
fi

check_versions "${missing[@]}"
install_options=(-y --no-install-recommends)
# Where this user cannot become root: the line to run as root, and nothing changed.
stop_for_root() {  # why
    echo "Missing packages: ${missing[*]}" >&2
    echo "This needs root, and $1. As root, run:" >&2
    echo "    apt-get update && apt-get install ${install_options[*]} ${missing[*]}" >&2
    if [[ $with_release -eq 1 && -z "$(clang_release)" ]]; then
        echo "then run $0 again: it adds clang's sanitizer runtime and symbolizer." >&2
    fi
    exit 1
}
if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif ! command -v sudo >/dev/null; then
    stop_for_root "sudo is not installed"
else
    # Asked before anything runs through it: a user sudo refuses, or one who cannot give a
    # password here, gets the line to run as root after sudo's own word.
    echo "== apt-get needs root: asking sudo (it may ask for your password)"
    sudo -l env >/dev/null || stop_for_root "sudo does not let this user run apt-get"
    as_root=(sudo)
fi

apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
echo "== Missing packages: ${missing[*]:-none yet, the clang release is not known}"
echo "== Updating the package lists: ${as_root[*]}${as_root:+ }apt-get update"
"${apt[@]}" update
# Resolved again with fresh lists: the candidate clang may be a different release.
mapfile -t missing < <(missing_with_release)
if [[ $with_release -eq 1 && -z "$(clang_release)" ]]; then
    echo "install-deps: the package lists know no clang package" >&2
    exit 1
fi
[[ ${#missing[@]} -eq 0 ]] && exit 0
check_versions "${missing[@]}"
echo "== Installing ${#missing[@]} packages and what they need: ${missing[*]}"
"${apt[@]}" install "${install_options[@]}" "${missing[@]}"
echo "== Packages installed"
