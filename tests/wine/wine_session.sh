# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Sourced by the checks that run Windows programs under Wine. Builds on shell-session.sh ($work,
# fail, wait_for, wait_until, ...; Wine's server for the prefix is stopped on exit) and gives them:
#   new_wine_prefix      a fresh WINEPREFIX in $work/prefix: Wine's own fonts in its Fonts folder
#                        (Debian's Wine does not find them otherwise) and a browser stand-in that
#                        only writes the pages it is asked to open into $work/opened;
#   windows_path PATH    the Windows name (Z:\...) of a Unix path;
#   use_russian_locale   ru_RU.UTF-8 for what follows, compiled into $work where the system has
#                        not generated it.
# No Mono or Gecko installer, no debug chatter.
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
unset WINEARCH WINEPATH
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/shell-session.sh"
end_wine_session() {
    [[ -n "${WINEPREFIX:-}" ]] || return 0
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
}
at_exit end_wine_session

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

use_russian_locale() {
    locale -a | grep -qix 'ru_RU.utf-\?8' && return 0
    mkdir -p "$work/locale"
    localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >"$work/localedef.log" 2>&1 ||
        [[ -f "$work/locale/ru_RU.UTF-8/LC_CTYPE" ]] ||
        fail "could not compile the ru_RU.UTF-8 locale: $(tail -n 3 "$work/localedef.log")"
    export LOCPATH=$work/locale
}
