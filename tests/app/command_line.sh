#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built program's command line, where no display can be opened: --help and --version answer
# on standard output with status 0, a wrong option or argument says so in one line and the usage
# on standard error with status 2, and Qt's own options still reach Qt (-platform offscreen starts
# the program: it is still running when `timeout` ends it, status 124); a value joined by '=' to
# one Qt reads only with its value apart is refused, saying how to write it.
# Usage: command_line.sh GALTONBOARD VERSION
set -uo pipefail
exe=$1
version=$2
# shellcheck source=../../scripts/shell-session.sh
source "$(dirname "$0")/../../scripts/shell-session.sh"
keep_going

# arguments | expected status | what standard output starts with | what standard error's first line is
cases=(
    "--help|0|Usage: galton-board [options]|"
    "-h|0|Usage: galton-board [options]|"
    "--version|0|galton-board $version|"
    "-v|0|galton-board $version|"
    "--bogus|2||galton-board: Unknown option 'bogus'."
    "-x|2||galton-board: Unknown option 'x'."
    "-platform|2||galton-board: Missing value after '-platform'."
    "somefile.txt|2||galton-board: Unexpected argument 'somefile.txt'."
    "--help --bogus|2||galton-board: Unknown option 'bogus'."
    "-platform offscreen|124||"
    "--platform offscreen -style Fusion -reverse -qwindowtitle T|124||"
    "-stylesheet=/dev/null -platform offscreen|124||"
    "-title T -name N -icon none.svg -testability -platform offscreen|124||"
    "-style=Fusion -platform=offscreen|2||galton-board: Qt reads the value of -platform only as the next argument: -platform offscreen"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r args status out err <<<"$entry"
    read -ra argv <<<"$args"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work" \
        timeout -k 5 3 "$exe" "${argv[@]}" >"$work/out" 2>"$work/err"
    got=$?
    [[ $got -eq $status ]] || fail "$args: status $got, not $status; said: $(cat "$work/err")"
    case $status in
    0)
        [[ $(head -n1 "$work/out") == "$out" ]] || fail "$args: printed '$(head -n1 "$work/out")'"
        [[ ! -s "$work/err" ]] || fail "$args: wrote to standard error: $(cat "$work/err")"
        ;;
    2)
        [[ $(head -n1 "$work/err") == "$err" ]] || fail "$args: said '$(head -n1 "$work/err")'"
        [[ $(sed -n 2p "$work/err") == "Usage: galton-board [options]" ]] ||
            fail "$args: no usage after the error line"
        [[ ! -s "$work/out" ]] || fail "$args: wrote to standard output"
        ;;
    esac
done
# The help names every option and the exit statuses; the version line is all there is.
"$exe" --help >"$work/help"
for word in --help --version -platform "Exit status" .config/galton-board; do
    grep -qF -- "$word" "$work/help" || fail "--help does not mention $word"
done
[[ $("$exe" --version | wc -l) -eq 1 ]] || fail "--version prints more than one line"

finish "ok: --help, --version, wrong options and Qt's options"
