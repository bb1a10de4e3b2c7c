# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Sourced by the shell tests and by the helpers they share (program-session.sh, in-x-server.sh,
# the Wine checks' wine_session.sh). Gives them:
#   $work      a scratch folder, removed on exit;
#   at_exit FUNCTION      runs FUNCTION on exit, before $work is removed; the latest given runs
#                         first, and the script's exit status stays its own;
#   fail MSG   prints FAIL: MSG and exits 1; after keep_going it counts the failure instead and
#              the script goes on to its other checks;
#   keep_going            from here on fail counts instead of stopping;
#   finish MSG            prints MSG (the script's "ok: ...") and exits 0 if nothing failed, else
#                         exits 1;
#   wait_for COMMAND...   runs COMMAND every 50 ms until it succeeds (status 0) or gives up after
#                         GALTON_WAIT_SECONDS (default 15; status 1); COMMAND's output is passed on;
#   wait_until WHAT COMMAND...  the same with COMMAND's output dropped; fails with
#                         "waited N s for WHAT" where wait_for gives up;
#   process_ended PID     succeeds once the process is gone (wait_for process_ended "$pid").
# The waits' budget is for a loaded machine; a condition that holds returns at once.
work=$(mktemp -d)
exit_functions=()
failures=0
keep_going=0

end_shell_session() {
    local status=$? function
    for function in "${exit_functions[@]}"; do
        "$function" || true
    done
    rm -rf "$work"
    exit "$status"
}
trap end_shell_session EXIT

at_exit() {
    exit_functions=("$1" "${exit_functions[@]}")
}

fail() {
    echo "FAIL: $*" >&2
    ((keep_going)) || exit 1
    failures=$((failures + 1))
}

keep_going() {
    keep_going=1
}

finish() {
    ((failures == 0)) || exit 1
    echo "$*"
    exit 0
}

wait_for() {
    local end=$((SECONDS + ${GALTON_WAIT_SECONDS:-15}))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.05
    done
}

wait_until() {
    local what=$1
    shift
    wait_for "$@" >/dev/null 2>&1 || fail "waited ${GALTON_WAIT_SECONDS:-15} s for $what"
}

process_ended() {
    ! kill -0 "$1" 2>/dev/null
}
