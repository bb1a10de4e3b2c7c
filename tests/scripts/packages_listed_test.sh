#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# test_packages_listed.py judges only what the scripts run, whatever else the machine has: with
# programs named `display` and `import` first on PATH, from a package on no list (as ImageMagick
# brings them: words of the scripts, a shell variable and Python's import), it still passes; with
# a program the scripts do run (xdotool) taken from such a package, it fails and names both.
# A stand-in dpkg says which package holds the stand-ins and asks the real one about the rest.
# Usage: packages_listed_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
keep_going

real_dpkg=$(command -v dpkg)
stand_in_dpkg() {  # folder, the package that holds the other programs in it
    cat >"$1/dpkg" <<STAND
#!/bin/bash
# dpkg -S PATH...: the stand-ins are $2's, the rest (this dpkg too) the real dpkg's.
[[ \$1 == -S ]] || exec "$real_dpkg" "\$@"
shift
others=()
for path in "\$@"; do
    if [[ \$path == "$1"/* && \$path != "$1/dpkg" ]]; then echo "$2: \$path"; else others+=("\$path"); fi
done
[[ \${#others[@]} -eq 0 ]] || "$real_dpkg" -S "\${others[@]}"
STAND
    chmod +x "$1/dpkg"
}

check() {  # folder: runs the test with the folder first on PATH
    out=$(PATH="$1:$PATH" python3 "$source_dir/tests/scripts/test_packages_listed.py" "$source_dir" 2>&1)
    status=$?
}

mkdir "$work/imagemagick"
for program in display import; do
    printf '#!/bin/sh\nexit 0\n' >"$work/imagemagick/$program"
    chmod +x "$work/imagemagick/$program"
done
stand_in_dpkg "$work/imagemagick" imagemagick-6.q16
check "$work/imagemagick"
[[ $status -eq 0 ]] || fail "with display and import from an unlisted package: status $status: $out"

mkdir "$work/unlisted"
ln -s "$(command -v xdotool)" "$work/unlisted/xdotool"
stand_in_dpkg "$work/unlisted" galton-unlisted
check "$work/unlisted"
[[ $status -eq 1 ]] || fail "xdotool from an unlisted package: status $status, not 1: $out"
[[ $out == *"FAIL: galton-unlisted is on no package list"*xdotool* ]] ||
    fail "xdotool from an unlisted package: not named: $out"

finish "ok: the package lists are judged by the programs the scripts run"
