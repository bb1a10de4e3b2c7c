#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""programs_called.py on the shapes of shell the scripts use: what is run counts, and no word of
a message, a comment, a case pattern, a loop's list, a variable's name or Python code does."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from programs_called import cmake_programs, shell_programs  # noqa: E402

# script | the programs it runs
CASES = [
    ('echo "no display; import it" # display', {"echo"}),
    ("display=\":$(head -n1 \"$work/display\")\"", {"head"}),
    ("python3 -c 'import pyatspi' && xdotool key F10", {"python3", "xdotool"}),
    ('[[ $(grep -c . "$f") -eq 1 ]] || fail "x; y"\nfail() { echo; }', {"grep", "echo"}),
    ('[[ $x =~ (t64|display)? && -n $(tail -n1 f) ]] && sort', {"tail", "sort"}),
    ("env -u DISPLAY XDG_RUNTIME_DIR=/r timeout -k 5 3 \"$exe\" -platform offscreen", {"env", "timeout"}),
    ("exec -a name xdpyinfo -display :1 | sort -u >\"$log\" 2>&1", {"exec", "xdpyinfo", "sort"}),
    ("git ls-files | xargs -P \"$jobs\" -n 4 clang-tidy --quiet", {"git", "xargs", "clang-tidy"}),
    ("command -v ninja >/dev/null && generator=(-G Ninja)", {"command", "ninja"}),
    ("case $1 in\ndisplay | import) Xvfb :1 ;;\n*) exit 2 ;;\nesac", {"Xvfb", "exit"}),
    ("for tool in import display; do\n    \"$tool\" --version\ndone", set()),
    ("x=$((count + 1))\nif (( x > 1 )); then wc -l; fi", {"wc"}),
    ("python3 - <<'PYTHON'\nimport struct\ndisplay(1)\nPYTHON\ncat <<STAND >f\n#!/bin/bash\nawk 1\nSTAND",
     {"python3", "cat", "awk"}),
    ("while read -r line; do mkdir -p \"$line\"; done < <(find . -type d)", {"read", "mkdir", "find"}),
]


def main():
    failures = 0
    for script, expected in CASES:
        got = shell_programs(script)
        if got != expected:
            print(f"FAIL: {script!r}: {sorted(got)}, not {sorted(expected)}", file=sys.stderr)
            failures += 1
    got = cmake_programs('add_test(NAME a COMMAND python3 x.py)\n# COMMAND display\n'
                         'add_test(NAME b COMMAND ${DIR}/t.sh)\nset(x "COMMAND" import)')
    if got != {"python3"}:
        print(f"FAIL: CMake: {sorted(got)}", file=sys.stderr)
        failures += 1
    if failures:
        sys.exit(1)
    print("ok: the programs in command position, and nothing else")


main()
