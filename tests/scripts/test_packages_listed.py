#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every program the test scripts call comes from a package the project's lists install.

Finds the programs the test scripts run (the words in command position of the shell scripts under
tests/ and scripts/ that the tests run, and of the COMMAND lines of the tests' CMake files; see
programs_called.py), and those they run through a variable (CALLED_INDIRECTLY below), looks each
up on PATH, asks dpkg which package holds it, and fails for a package that is neither on packages-run.txt,
packages-package.txt, packages-test.txt or packages-windows.txt, nor needed by one of them (as
installed here), nor part of every Debian system (Essential or Priority required, what a minimal root has).

Usage: test_packages_listed.py SOURCE_DIR
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from programs_called import cmake_programs, shell_programs  # noqa: E402

source = sys.argv[1]
scripts_dir = os.path.join(source, "scripts")


def listed_packages():
    # packages-windows.txt: the test command's Windows step installs it (build-windows.sh).
    lists = [os.path.join(scripts_dir, name) for name in
             ("packages-run.txt", "packages-package.txt", "packages-test.txt",
              "packages-windows.txt")]
    out = subprocess.run([os.path.join(scripts_dir, "listed-packages.sh")] + lists,
                         capture_output=True, text=True, check=True).stdout
    return set(out.split())


# Checks a developer runs by hand, which install what they need themselves: the two-screen drag
# (as root, on an Xorg of its own) and the real screen reader (scripts/check-orca.sh). The test
# command never runs them.
DEVELOPER_CHECKS = {"window_across_two_screens.sh", "screen_reader_orca.sh"}


def test_scripts():
    """The shell scripts the tests run, and the tests' CMake files."""
    found = [os.path.join(scripts_dir, name) for name in
             ("test.sh", "style-check.sh", "static-analysis.sh", "in-x-server.sh",
              "shell-session.sh", "program-session.sh", "listed-packages.sh")]
    for folder, _, files in os.walk(os.path.join(source, "tests")):
        for name in files:
            if (name.endswith(".sh") or name == "CMakeLists.txt") and name not in DEVELOPER_CHECKS:
                found.append(os.path.join(folder, name))
    return found


def programs(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return cmake_programs(text) if path.endswith("CMakeLists.txt") else shell_programs(text)


def dpkg_query(fields):
    out = subprocess.run(["dpkg-query", "-W", "-f=" + fields], capture_output=True, text=True,
                         check=True).stdout
    return [line.split("\t") for line in out.splitlines()]


def owners(programs):
    """The package holding each program (through links and alternatives), where dpkg knows it."""
    candidates = {}
    for program in programs:
        paths = [program, os.path.realpath(program)]
        # Merged /usr: dpkg may know the file under /bin or /sbin only.
        paths += [p[len("/usr"):] for p in paths if p.startswith("/usr/")]
        candidates[program] = paths
    every_path = sorted({p for paths in candidates.values() for p in paths})
    out = subprocess.run(["dpkg", "-S"] + every_path, capture_output=True, text=True).stdout
    owner = {}
    for line in out.splitlines():
        if line.startswith("diversion by "):
            continue  # "diversion by dash from: /bin/sh": the owner's own line follows
        packages, _, path = line.partition(": ")
        owner.setdefault(path, packages.split(",")[0].split(":")[0].strip())
    return {program: next((owner[p] for p in paths if p in owner), None)
            for program, paths in candidates.items()}


def closure(roots):
    """The installed packages the roots need, roots included (alternatives all counted)."""
    depends = {}
    for name, dep, pre in dpkg_query("${Package}\t${Depends}\t${Pre-Depends}\n"):
        depends[name] = re.findall(r"([a-z0-9][a-z0-9+.-]*)(?::\w+)?", re.sub(r"\([^)]*\)", "", dep + ", " + pre))
    seen, todo = set(), list(roots)
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        todo.extend(depends.get(name, []))
    return seen


base = {name for name, priority, essential in dpkg_query("${Package}\t${Priority}\t${Essential}\n")
        if priority == "required" or essential == "yes"}
allowed = closure(listed_packages()) | base

# Programs the scripts run by a name held in a variable or given to another program, which no
# command position shows.
CALLED_INDIRECTLY = {
    "x86_64-w64-mingw32-g++-posix": "tests/wine/unit_tests_under_wine.sh, as $compiler",
    "dpkg-shlibdeps": "tests/packaging/deb_test.sh, through cpack",
    "file": "tests/packaging/deb_test.sh, through cpack",
}

uses = {}
for path in test_scripts():
    for name in programs(path):
        uses.setdefault(name, set()).add(os.path.relpath(path, source))
for name, where in CALLED_INDIRECTLY.items():
    uses.setdefault(name, set()).add(where)
# Each name as the shell would find it; one that is no program here (a function, a test target,
# a program the machine lacks) is not judged. Programs no package holds are not judged either.
calls = {}
for name, where in uses.items():
    program = shutil.which(name)
    if program is not None:
        calls.setdefault(program, set()).update(f"{name} ({w})" for w in where)

missing = {}
for program, package in owners(calls).items():
    if package is not None and package not in allowed:
        missing.setdefault(package, set()).update(calls[program])

for package, called in sorted(missing.items()):
    print(f"FAIL: {package} is on no package list; the tests call: {', '.join(sorted(called))}",
          file=sys.stderr)
if missing:
    sys.exit(1)
print("ok: every program the test scripts call comes from a listed package")
