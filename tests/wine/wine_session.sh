# SPDX-License-Identifier: MIT
# Sourced by the checks that run Windows programs under Wine. Gives them:
#   $work                a scratch folder, removed on exit (with Wine's server for its prefix);
#   fail MSG             prints FAIL: MSG and exits 1;
#   new_wine_prefix      a fresh WINEPREFIX in $work/prefix: Wine's own fonts in its Fonts folder
#                        (Debian's Wine does not find them otherwise) and a browser stand-in that
#                        only writes the pages it is asked to open into $work/opened;
#   windows_path PATH    the Windows name (Z:\...) of a Unix path;
#   wait_for COMMAND...  tries the command every 50 ms until it succeeds, for up to 10 s.
# No Mono or Gecko installer, no debug chatter.
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
unset WINEARCH WINEPATH
work=$(mktemp -d)
end_wine_session() {
    local status=$?
    [[ -n "${WINEPREFIX:-}" ]] && wineserver -k 2>/dev/null
    [[ -n "${WINEPREFIX:-}" ]] && wineserver -w 2>/dev/null
    rm -rf "$work"
    exit "$status"
}
trap end_wine_session EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

wait_for() {  # tries command... up to 10 s
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

windows_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

new_wine_prefix() {
    export WINEPREFIX=$work/prefix
    wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot: $(tail -n 5 "$work/wineboot.log")"
    wineserver -w
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    cat >"$work/browser" <<STUB
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
STUB
    chmod +x "$work/browser"
    wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$work/browser" /f >/dev/null 2>&1 ||
        fail "could not set the browser stand-in"
}
