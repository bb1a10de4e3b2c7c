# shellcheck shell=bash disable=SC2154  # $work comes from program-session.sh
# SPDX-License-Identifier: MIT
# Sourced, after scripts/program-session.sh, by the screen-reader tests, which run under
# dbus-run-session. Gives them:
#   python                   Debian's python3, which has the AT-SPI bindings;
#   need_accessibility_bus   fails unless there are a D-Bus session, at-spi2-core and
#                            python3-pyatspi;
#   start_accessibility_bus  starts the accessibility bus and its registry on the session, as a
#                            desktop session starts them, as children of the script that stop
#                            when it ends (stop_at_end), logging into $work.
python=/usr/bin/python3
accessibility_launcher=/usr/libexec/at-spi-bus-launcher
accessibility_registry=/usr/libexec/at-spi2-registryd

need_accessibility_bus() {
    [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] || fail "no D-Bus session: run under dbus-run-session"
    [[ -x "$accessibility_launcher" && -x "$accessibility_registry" ]] ||
        fail "at-spi2-core is not installed"
    "$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
}

accessibility_bus_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

bus_owned_or_launcher_ended() {  # the launcher's pid
    accessibility_bus_owned || process_ended "$1"
}

# The registry may start only once the launcher owns its name, or the session bus would start a
# second launcher of its own.
start_accessibility_bus() {
    local launcher_pid
    "$accessibility_launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
    launcher_pid=$!
    stop_at_end "$launcher_pid"
    wait_for bus_owned_or_launcher_ended "$launcher_pid"
    accessibility_bus_owned ||
        fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
    "$accessibility_registry" >"$work/registry.log" 2>&1 &
    stop_at_end $!
}
