#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The software centre's entry as installed: appstreamcli (pedantic, without the network, which
# would only try the placeholder addresses) finds nothing above an informational hint in the
# metainfo file and the desktop entry it launches, and the newest release is the project's
# version, dated as the newest entry of debian/changelog.
# Usage: appstream_test.sh BUILD_DIR VERSION CHANGELOG
set -euo pipefail
build=$1
version=$2
changelog=$3
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
root=$work

cmake --install "$build" --prefix "$root/usr" --component program >/dev/null
metainfo=$(echo "$root"/usr/share/metainfo/*.metainfo.xml)
[[ -f "$metainfo" ]] || fail "no metainfo file installed"
id=$(basename "$metainfo" .metainfo.xml)
[[ -f "$root/usr/share/applications/$id.desktop" ]] || fail "the desktop entry is not named $id.desktop"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"

appstreamcli validate-tree --pedantic --no-net "$root" >"$root/validate.log" 2>&1 ||
    fail "appstreamcli: $(cat "$root/validate.log")"
if grep -E '^ *[EW]: ' "$root/validate.log"; then
    fail "appstreamcli reports more than hints"
fi

newest=$(grep -m1 -o '<release [^>]*>' "$metainfo")
[[ $newest == "<release version=\"$version\" "* ]] || fail "newest release is $newest, not $version"
changelog_date=$(grep -m1 '^ -- ' "$changelog" | sed 's/.*>  //')
[[ $newest == *"date=\"$(date -u -d "$changelog_date" +%F)\""* ]] ||
    fail "newest release $newest is not dated $changelog_date"
echo "AppStream entry ok: $id"
