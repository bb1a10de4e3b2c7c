#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tries the set-up as a new user would, on a fresh minimal Debian root of release DIST
# (debootstrap --variant=minbase plus git, from the mirror apt uses on this machine):
#   1. clones the project's committed HEAD into the root and runs scripts/run.sh there, checks
#      that it asks apt for the packages of packages-run.txt only (the rest is what those need),
#      then shows the window under an Xvfb in the root and makes the Debian package with
#      scripts/package.sh, the README's package command;
#   2. runs scripts/test.sh there;
#   3. installs the Debian package made in step 1 with apt-get into a second fresh root and
#      starts the program through its desktop entry's Exec line, again under an Xvfb; then, as a
#      user who is not root, reads that user's own ~/.config/galton-board/dann.txt through the
#      menu and checks that closing opens no page.
# A developer's check, not run by CI. Needs root and debootstrap. The debootstrapped root is
# kept in the cache folder (GALTON_FRESH_ROOT_CACHE, default /var/tmp/galton-fresh-root) and
# each check starts from a pristine copy of it; logs are left in the cache's logs/ folder.
# Usage: check-fresh-root.sh DIST      (for example bookworm or trixie)
set -euo pipefail
dist=${1:?usage: $0 DIST (bookworm, trixie, ...)}
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${GALTON_FRESH_ROOT_CACHE:-/var/tmp/galton-fresh-root}
title="Доска Гальтона"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ $(id -u) -eq 0 ]] || fail "needs root (debootstrap, chroot and mounts)"
command -v debootstrap >/dev/null || fail "needs debootstrap: apt-get install debootstrap"

# The Debian mirror of this machine's apt sources (deb822 or one-line form).
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
    2>/dev/null | sed -n -e 's/^URIs:[[:space:]]*//p' -e 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?//p' |
    tr ' ' '\n' | grep -E '^https?://[^ ]*/debian/?$' | head -n1) ||
    true
[[ -n "$mirror" ]] || fail "no Debian mirror in /etc/apt/sources.list{,.d}"

mkdir -p "$cache/logs"
base="$cache/base-$dist"
if [[ ! -d "$base" ]]; then
    echo "== debootstrap --variant=minbase --include=git $dist from $mirror (cached in $base)"
    rm -rf "$base.tmp"
    debootstrap --variant=minbase --include=git "$dist" "$base.tmp" "$mirror" >"$cache/logs/debootstrap-$dist.log" 2>&1 ||
        fail "debootstrap failed: see $cache/logs/debootstrap-$dist.log"
    mv "$base.tmp" "$base"
fi

work=$(mktemp -d "$cache/check-$dist.XXXXXX")
mounts=()
# Ends what still runs in a root, unmounts in reverse order, then removes the copies. Runs on
# every way out.
cleanup() {
    local status=$? i pid
    for pid in /proc/[0-9]*; do
        pid=${pid#/proc/}
        [[ "$(readlink "/proc/$pid/root" 2>/dev/null)" == "$work"/* ]] && kill -9 "$pid" 2>/dev/null
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" ||
            echo "could not unmount ${mounts[i]}" >&2
    done
    if findmnt -rn -o TARGET | grep -q "^$work/"; then
        echo "left mounted under $work; not removing it" >&2
    else
        rm -rf --one-file-system "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# fresh_root NAME: a pristine copy of the cached root with /proc, /sys, /dev, /dev/pts and
# /dev/shm, and this machine's name resolution.
fresh_root() {
    local root="$work/$1"
    cp -a "$base" "$root"
    mount -t proc proc "$root/proc" && mounts+=("$root/proc")
    mount --bind /sys "$root/sys" && mount -o remount,bind,ro "$root/sys" && mounts+=("$root/sys")
    mount --bind /dev "$root/dev" && mounts+=("$root/dev")
    mount --bind /dev/pts "$root/dev/pts" && mounts+=("$root/dev/pts")
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm" && mounts+=("$root/dev/shm")
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}

# in_root NAME COMMAND...: runs a shell command in the root as root, in a clean environment.
in_root() {
    local root="$work/$1"
    shift
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -c "$*"
}

packages() { in_root "$1" "dpkg-query -W -f='\${db:Status-Abbrev} \${Package}\n' | sed -n 's/^ii *//p' | sort"; }

# Step time, for the summary.
results=()
step() { # NAME LOG COMMAND...
    local name=$1 log=$2 start=$SECONDS status=0
    shift 2
    echo "== $name (log: $log)"
    # In the background and waited for, so that an interrupt is handled at once.
    "$@" >"$log" 2>&1 &
    wait $! || status=$?
    results+=("$(printf '%-44s %s in %d s' "$name" "$([[ $status -eq 0 ]] && echo pass || echo FAIL)" $((SECONDS - start)))")
    if [[ $status -ne 0 ]]; then
        tail -n 40 "$log" >&2
        printf '%s\n' "${results[@]}" >&2
        fail "$name (status $status)"
    fi
}

stamp=$dist-$(date -u +%Y%m%dT%H%M%S)
log() { echo "$cache/logs/$stamp-$1.log"; }
commit=$(git -C "$repo" rev-parse --short HEAD)
[[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ]] ||
    echo "note: uncommitted changes are not checked; checking $commit" >&2
git -C "$repo" bundle create "$work/project.bundle" HEAD 2>/dev/null

# 1. The run command, as a new user: clone, run. There is no X server yet, so the program
# itself stops at once; what counts here is what got installed and that it was built and started.
fresh_root app
mv "$work/project.bundle" "$work/app/root/"
in_root app "git -c advice.detachedHead=false -c init.defaultBranch=main clone -q /root/project.bundle /root/galton-board && rm /root/project.bundle"
packages app >"$work/before"
in_root app "apt-mark showmanual | sort" >"$work/manual-before"
run_without_display() {
    if in_root app "cd /root/galton-board && scripts/run.sh"; then
        echo "the program ran without an X server" >&2
        return 1
    fi
    # The program says so in one line of its own and ends.
    grep -q "no display could be opened" "$(log run)" || return 1
    packages app >"$work/after"
    in_root app "apt-mark showmanual | sort" >"$work/manual-after"
    mapfile -t added < <(comm -13 "$work/before" "$work/after")
    mapfile -t asked < <(comm -13 "$work/manual-before" "$work/manual-after")
    mapfile -t run_list < <("$repo/scripts/listed-packages.sh" "$repo/scripts/packages-run.txt")
    # What the run command asked for is the run list; the rest came as what those need.
    local pkg stray=()
    for pkg in "${asked[@]}"; do
        [[ " ${run_list[*]} " == *" $pkg "* ]] || stray+=("$pkg")
    done
    echo "run command asked for ${#asked[@]} packages (${asked[*]}), installed ${#added[@]} with what they need"
    [[ ${#stray[@]} -eq 0 ]] || {
        echo "packages outside packages-run.txt asked for by the run command: ${stray[*]}" >&2
        return 1
    }
}
step "run command: installs and builds" "$(log run)" run_without_display
echo "   $(tail -n1 "$(log run)")"

# The window check needs an X server: the check's own tool, not the project's, added only now.
in_root app "apt-get install -y --no-install-recommends xvfb >/dev/null" >"$(log xvfb)" 2>&1 ||
    fail "installing xvfb: $(tail "$(log xvfb)")"
# The window probe of the end-to-end test, from this machine's build tree.
probe=$repo/build/tools/x11_probe
[[ -x "$probe" ]] || cmake --build "$repo/build" --target x11_probe >/dev/null ||
    fail "no $probe: build the project here first (scripts/test.sh)"
install -m 755 "$probe" "$work/app/usr/local/bin/x11_probe"

# shows_window ROOT COMMAND: starts COMMAND under an Xvfb in the root and waits for the window.
shows_window() {
    local root=$1 command=$2
    install -m 755 "$repo/scripts/in-x-server.sh" "$repo/scripts/shell-session.sh" \
        "$work/$root/usr/local/bin/"
    in_root "$root" "in-x-server.sh bash -c '$command >/tmp/program.log 2>&1 & program=\$!
        if x11_probe find-window \"$title\" 120000; then kill \$program; exit 0; fi
        kill \$program; cat /tmp/program.log; exit 1'"
}
step "run command: shows the window" "$(log run-window)" \
    shows_window app "cd /root/galton-board && scripts/run.sh"

# The README's package command after the run command alone: it installs what it needs itself.
make_package() {
    in_root app "cd /root/galton-board && scripts/package.sh" &&
        cp "$work"/app/root/galton-board/build-deb/out/galton-board_*.deb "$work/"
}
step "package command after the run command" "$(log package-command)" make_package

# 2. The test command in the same root.
step "test command" "$(log test)" in_root app "cd /root/galton-board && scripts/test.sh"
grep -E 'tests passed|static analysis clean' "$(log test)" | sed 's/^/   /'

# 3. The package the package command made, into a second fresh root.
deb=$(basename "$work"/galton-board_*.deb)
fresh_root pkg
cp "$work/$deb" "$work/pkg/root/"
install_package() {
    in_root pkg "cd /root && apt-get update && apt-get install -y ./$deb" &&
        in_root pkg "test \"\$(readlink /usr/lib/galton-board/dann.txt)\" = /etc/galton-board/dann.txt" &&
        # An edited data file survives a reinstall.
        in_root pkg "cd /root && echo 7 > /etc/galton-board/dann.txt && apt-get install -y --reinstall ./$deb &&
            test \"\$(cat /usr/lib/galton-board/dann.txt)\" = 7"
}
step "package: apt-get install ./$deb" "$(log package)" install_package
in_root pkg "apt-get install -y --no-install-recommends xvfb >/dev/null" >"$(log pkg-xvfb)" 2>&1 ||
    fail "installing xvfb: $(tail "$(log pkg-xvfb)")"
install -m 755 "$work/app/usr/local/bin/x11_probe" "$work/pkg/usr/local/bin/x11_probe"
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$work/pkg/usr/share/applications/example.galtonboard.GaltonBoard.desktop")
step "package: desktop entry's Exec=$exec_line shows the window" "$(log package-window)" \
    shows_window pkg "cd /tmp && $exec_line"

# The installed program's command line, where no display is: usage, version, a wrong option.
command_line() {
    in_root pkg "galton-board --help | head -n 1 | grep -qx 'Usage: galton-board \[options\]'" &&
        in_root pkg "test \"\$(galton-board --version)\" = \"galton-board \$(dpkg-query -W -f='\${Version}' galton-board)\"" &&
        in_root pkg "galton-board --bogus 2>/tmp/err; test \$? -eq 2 && head -n 1 /tmp/err && grep -q Usage /tmp/err"
}
step "package: --help, --version, --bogus" "$(log package-command-line)" command_line

# A user who is not root writes ~/.config/galton-board/dann.txt, reads it through the menu and
# sees its board; closing the packaged program opens no page.
in_root pkg "apt-get install -y --no-install-recommends xdotool >/dev/null && useradd -m pupil" \
    >"$(log pkg-user)" 2>&1 || fail "adding xdotool and a user: $(tail "$(log pkg-user)")"
mkdir -p "$work/pkg/opt/check/scripts" "$work/pkg/opt/check/tests/e2e"
install -m 755 "$repo/scripts/in-x-server.sh" "$repo/scripts/program-session.sh" \
    "$repo/scripts/shell-session.sh" "$work/pkg/opt/check/scripts/"
install -m 755 "$repo/tests/e2e/users_data_file.sh" "$work/pkg/opt/check/tests/e2e/"
step "package: a user's ~/.config/galton-board/dann.txt, no page on close" "$(log package-user)" \
    in_root pkg "cd /tmp && runuser -u pupil -- env HOME=/home/pupil GALTON_REAL_HOME=1 \
        /opt/check/scripts/in-x-server.sh /opt/check/tests/e2e/users_data_file.sh \
        galton-board /usr/local/bin/x11_probe '' && test -f /home/pupil/.config/galton-board/dann.txt"

echo "== $dist, commit $commit"
printf '%s\n' "${results[@]}"
