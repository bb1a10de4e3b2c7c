#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/install-deps.sh against stand-ins for dpkg-query, apt-cache, apt-get, id, sudo and clang
# on PATH: what each system's package versions and each user make it do. Nothing is installed.
# Usage: install_deps_test.sh SOURCE_DIR
set -uo pipefail
script="$1/scripts/install-deps.sh"
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
keep_going
fail() {
    echo "FAIL: $case_name: $*" >&2
    failures=$((failures + 1))
}

# The system's own commands, without those the stand-ins replace or a case leaves out.
mkdir "$work/system"
for program in /usr/bin/* /usr/sbin/*; do
    case $(basename "$program") in
    dpkg-query | apt-cache | apt-get | id | sudo | clang) ;;
    *) ln -sf "$program" "$work/system/" ;;
    esac
done

# Stand-ins read the case's state from $state: installed (names), candidates ("name version"),
# uid; they write what they were asked to $state/calls.
mkdir "$work/stand-ins"
cat >"$work/stand-ins/dpkg-query" <<'STAND'
#!/bin/bash
pkg=${!#}
grep -qx "$pkg" "$GALTON_STATE/installed" && printf 'install ok installed' && exit 0
exit 1
STAND
cat >"$work/stand-ins/apt-cache" <<'STAND'
#!/bin/bash
case $1 in
policy)
    version=$(awk -v p="$2" '$1 == p { print $2 }' "$GALTON_STATE/candidates")
    [[ -n $version ]] && printf '%s:\n  Installed: (none)\n  Candidate: %s\n' "$2" "$version"
    ;;
depends) [[ $2 == clang ]] && printf 'clang\n  Depends: clang-14\n' ;;
esac
exit 0
STAND
cat >"$work/stand-ins/apt-get" <<'STAND'
#!/bin/bash
echo "apt-get $*" >>"$GALTON_STATE/calls"
STAND
cat >"$work/stand-ins/id" <<'STAND'
#!/bin/bash
cat "$GALTON_STATE/uid"
STAND
cat >"$work/stand-ins/sudo" <<'STAND'
#!/bin/bash
[[ $1 == -l ]] && echo "/usr/bin/$2" && exit 0
echo "sudo" >>"$GALTON_STATE/calls"
exec "$@"
STAND
# sudo installed, but this user is not in the sudoers file: it refuses whatever it is asked.
cat >"$work/stand-ins/sudo-refusing" <<'STAND'
#!/bin/bash
echo "sudo: user is not in the sudoers file." >&2
exit 1
STAND
cat >"$work/stand-ins/clang" <<'STAND'
#!/bin/bash
echo "Debian clang version 14.0.6"
STAND
chmod +x "$work/stand-ins/"*

# Package versions as apt offers them on each system.
debian12="cmake 3.25.1-1
qt6-base-dev 6.4.2+dfsg-10
libclang-rt-14-dev 1:14.0.6-12"
# shellcheck disable=SC2034  # read as ${!system}
debian13="cmake 3.31.6-2
qt6-base-dev 6.8.2+dfsg-9
libclang-rt-19-dev 1:19.1.7-3"
ubuntu2204="cmake 3.22.1-1ubuntu1
qt6-base-dev 6.2.4+dfsg-2ubuntu1"
ubuntu2204_new_cmake="cmake 3.25.0-1
qt6-base-dev 6.2.4+dfsg-2ubuntu1"

# Runs the script for one case: mode, candidates, uid, with or without sudo and clang, and the
# packages already installed (the rest of the arguments).
# shellcheck disable=SC2032  # "run sudo ..." names a case, sudo runs no function
run() {  # name mode candidates uid sudo|sudo-refusing|nosudo clang|noclang installed...
    case_name=$1
    local mode=$2 candidates=$3 uid=$4 sudo=$5 clang=$6
    shift 6
    export GALTON_STATE="$work/$case_name"
    mkdir "$GALTON_STATE" "$GALTON_STATE/bin"
    printf '%s\n' "$candidates" >"$GALTON_STATE/candidates"
    printf '%s\n' "$@" >"$GALTON_STATE/installed"
    echo "$uid" >"$GALTON_STATE/uid"
    : >"$GALTON_STATE/calls"
    for stand in dpkg-query apt-cache apt-get id; do
        ln -s "$work/stand-ins/$stand" "$GALTON_STATE/bin/"
    done
    [[ $sudo == sudo ]] && ln -s "$work/stand-ins/sudo" "$GALTON_STATE/bin/"
    [[ $sudo == sudo-refusing ]] && ln -s "$work/stand-ins/sudo-refusing" "$GALTON_STATE/bin/sudo"
    [[ $clang == clang ]] && ln -s "$work/stand-ins/clang" "$GALTON_STATE/bin/"
    status=0
    out=$(PATH="$GALTON_STATE/bin:$work/system" "$script" "$mode" 2>&1) || status=$?
    calls=$(cat "$GALTON_STATE/calls")
}

installs() {  # package...: the install call names each of them
    local call pkg
    call=$(grep '^apt-get install' <<<"$calls")
    [[ -n $call ]] || { fail "no apt-get install; said: $out"; return; }
    for pkg in "$@"; do
        [[ " $call " == *" $pkg "* ]] || fail "apt-get install lacks $pkg: $call"
    done
}

stops_before_installing() {  # part of the message
    [[ $status -eq 1 ]] || fail "exit status $status, not 1"
    [[ $calls != *apt-get* ]] || fail "apt-get was run: $calls"
    [[ $out == *"$1"* ]] || fail "did not say '$1': $out"
}

# Debian 12 and 13, as root, nothing installed: update, then install both lists.
for system in debian12 debian13; do
    run "$system" run "${!system}" 0 nosudo noclang
    [[ $status -eq 0 ]] || fail "exit status $status; said: $out"
    [[ $(head -n1 <<<"$calls") == "apt-get update" ]] || fail "no apt-get update first: $calls"
    installs cmake ninja-build g++ qt6-base-dev fonts-liberation
    [[ $(grep '^apt-get install' <<<"$calls") == *--no-install-recommends* ]] ||
        fail "installs recommended packages too"
done

# The package list adds what making the Debian package needs.
run package-list package "$debian12" 0 nosudo noclang
installs cmake qt6-base-dev dpkg-dev file

# The test list, with clang installed: its release's sanitizer runtime and symbolizer.
run test-list test "$debian12" 0 nosudo clang
installs cppcheck xvfb dpkg-dev libclang-rt-14-dev llvm-14

# Ubuntu 22.04: CMake 3.22 and Qt 6.2 are too old; with a newer CMake, Qt alone still stops it.
run ubuntu2204 run "$ubuntu2204" 0 nosudo noclang
stops_before_installing "cmake is 3.22.1-1ubuntu1; the build needs 3.25 or newer"
run ubuntu2204-qt run "$ubuntu2204_new_cmake" 0 nosudo noclang
stops_before_installing "qt6-base-dev is 6.2.4+dfsg-2ubuntu1; the build needs 6.4 or newer"

# Not root and no sudo: the line to run as root, and nothing else.
run no-root-no-sudo run "$debian12" 1000 nosudo noclang
stops_before_installing "apt-get update && apt-get install -y --no-install-recommends cmake"

# Not root, and sudo refuses: sudo's word, then the same line, and nothing else.
run sudo-refuses run "$debian12" 1000 sudo-refusing noclang
stops_before_installing "apt-get update && apt-get install -y --no-install-recommends cmake"
[[ $out == *"not in the sudoers file"*"sudo does not let this user run apt-get"* ]] ||
    fail "does not say that sudo refused: $out"

# Not root with sudo: apt-get through sudo.
# shellcheck disable=SC2033  # the case is named sudo
run sudo run "$debian12" 1000 sudo noclang
[[ $status -eq 0 ]] || fail "exit status $status; said: $out"
[[ $(head -n1 <<<"$calls") == sudo ]] || fail "apt-get not run through sudo: $calls"
installs cmake

# Everything there already: nothing to do, not even as a user without sudo.
mapfile -t everything < <("$1/scripts/listed-packages.sh" "$1/scripts/packages-run.txt")
run all-installed run "$debian12" 1000 nosudo noclang "${everything[@]}"
[[ $status -eq 0 && -z $calls ]] || fail "status $status, calls '$calls'; said: $out"

finish "ok: install-deps.sh on each system and for each user"
