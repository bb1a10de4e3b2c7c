#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the packages that package lists (scripts/packages-*.txt) name, one a line, in their
# order. A list holds package names separated by white space (one a line, as the lists are
# written); from a "#" to the end of its line is a comment. The one reader of those lists, for
# install-deps.sh, check-fresh-root.sh and the tests; a list that cannot be read fails it.
# Usage: listed-packages.sh LIST...
set -euo pipefail
[[ $# -gt 0 ]] || {
    echo "usage: $0 LIST..." >&2
    exit 2
}
awk '{ sub(/#.*/, ""); for (i = 1; i <= NF; i++) print $i }' "$@"
