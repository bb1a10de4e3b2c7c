#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every program the test scripts call comes from a package the project's lists install.

Finds the words of the test scripts (the shell scripts under tests/ and scripts/ that the tests
run, and the COMMAND lines of the tests' CMake files) that name a program on this machine, asks
dpkg which package holds each one, and fails for a package that is neither on packages-run.txt,
packages-package.txt, packages-test.txt or packages-windows.txt, nor needed by one of them (as
installed here), nor part of every Debian system (Essential or Priority required, what a minimal root has).

Usage: test_packages_listed.py SOURCE_DIR
"""
import os
import re
import shutil
import subprocess
import sys

source = sys.argv[1]
scripts_dir = os.path.join(source, "scripts")


def listed_packages():
    names = set()
    # packages-windows.txt: the test command's Windows step installs it (build-windows.sh).
    for list_name in ("packages-run.txt", "packages-package.txt", "packages-test.txt",
                      "packages-windows.txt"):
        with open(os.path.join(scripts_dir, list_name), encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    names.add(line)
    return names


# Checks a developer runs by hand, which install what they need themselves: the two-screen drag
# (as root, on an Xorg of its own) and the real screen reader (scripts/check-orca.sh). The test
# command never runs them.
DEVELOPER_CHECKS = {"window_across_two_screens.sh", "screen_reader_orca.sh"}


def test_scripts():
    """The shell scripts the tests run, and the tests' CMake files."""
    found = [os.path.join(scripts_dir, name) for name in
             ("test.sh", "static-analysis.sh", "in-x-server.sh", "program-session.sh")]
    for folder, _, files in os.walk(os.path.join(source, "tests")):
        for name in files:
            if (name.endswith(".sh") or name == "CMakeLists.txt") and name not in DEVELOPER_CHECKS:
                found.append(os.path.join(folder, name))
    return found


def words(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # Comments out: a '#' at the start or after a space (not "$#" or "${#...}").
    text = re.sub(r"(^|\s)#.*", " ", text, flags=re.M)
    return set(re.findall(r"(?<![\w$/.-])[A-Za-z][\w.+-]*", text))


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

# Words that name a program here but not one the scripts call.
NOT_CALLED = {
    "red",  # a colour in messages (ed's restricted editor)
    "time",  # "every time" in messages
    "X",  # "an X server" in comments (xserver-xorg-core's X, where installed)
    "init",  # git's own subcommand (systemd-sysv's init, where installed)
    "llvm-symbolizer",  # asked of clang by path: the release's llvm-N, added by install-deps.sh
}

uses = {}
for path in test_scripts():
    for word in words(path) - NOT_CALLED:
        program = shutil.which(word)
        if program is not None and program.startswith(("/usr/", "/bin/", "/sbin/")):
            uses.setdefault(program, set()).add(f"{word} ({os.path.relpath(path, source)})")

missing = {}
for program, package in owners(uses).items():
    if package is not None and package not in allowed:
        missing.setdefault(package, set()).update(uses[program])

for package, calls in sorted(missing.items()):
    print(f"FAIL: {package} is on no package list; the tests call: {', '.join(sorted(calls))}",
          file=sys.stderr)
if missing:
    sys.exit(1)
print("ok: every program the test scripts call comes from a listed package")
