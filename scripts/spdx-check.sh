#!/usr/bin/env bash
# Every source file and script of the repository carries the licence line
# "SPDX-License-Identifier: MIT" near its top (within its first three lines: after a #! line or
# an XML declaration, which must come first). Checks the files git tracks, or with --add writes
# the line into those that lack it, as a comment of the file's own kind.
# Sources and scripts: C++ (.cpp, .h), CMake (CMakeLists.txt, .cmake), shell (.sh), Python
# (.py), templates (.in) and every other file that starts with #!.
# Usage: scripts/spdx-check.sh [--add]
set -euo pipefail
cd "$(dirname "$0")/.."
tag="SPDX-License-Identifier: MIT"
add=0
[[ ${1:-} == --add ]] && add=1

is_source() {
    case $1 in
    *.cpp | *.h | *.cmake | */CMakeLists.txt | CMakeLists.txt | *.sh | *.py | *.in) return 0 ;;
    esac
    [[ $(head -c 2 "$1") == "#!" ]]
}

comment_for() {
    case $1 in
    *.cpp | *.h) echo "// $tag" ;;
    *.xml.in) echo "<!-- $tag -->" ;;
    *) echo "# $tag" ;;
    esac
}

missing=()
while IFS= read -r -d '' file; do
    [[ -f $file ]] || continue
    is_source "$file" || continue
    head -n 3 "$file" | grep -qF "$tag" && continue
    if [[ $add -eq 0 ]]; then
        missing+=("$file")
        continue
    fi
    line=$(comment_for "$file")
    first=$(head -n 1 "$file")
    if [[ $first == "#!"* || $first == "<?xml"* ]]; then
        # The line that must stay first, then the licence.
        { printf '%s\n%s\n' "$first" "$line"; tail -n +2 "$file"; } >"$file.spdx"
    else
        { printf '%s\n' "$line"; cat "$file"; } >"$file.spdx"
    fi
    chmod --reference="$file" "$file.spdx"
    mv "$file.spdx" "$file"
    echo "added: $file"
done < <(git ls-files -z)

if [[ ${#missing[@]} -gt 0 ]]; then
    echo "no \"$tag\" line at the top of:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    echo "(scripts/spdx-check.sh --add writes it)" >&2
    exit 1
fi
[[ $add -eq 1 ]] || echo "licence lines: every source and script has one"
