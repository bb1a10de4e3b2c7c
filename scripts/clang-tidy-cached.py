#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""clang-tidy over the given sources, skipping those it found clean before with the same inputs.

A source's inputs are the clang-tidy release, every .clang-tidy from its folder up, this script,
its entry in the compile database and the bytes of every file it includes (as the compiler of
that entry lists them with -M), so that a changed header analyses again each source that includes
it. Only clean results are kept, one empty file a key in BUILD/clang-tidy-cache/; a source with a
finding is analysed again every time. Keys that no run used for a week are removed.

Prints the findings and exits 1 when there are any, or when clang-tidy or the compiler could not
run; exits 0 when every source is clean. Everything clang-tidy said goes to LOG.

Usage: clang-tidy-cached.py BUILD_DIR JOBS LOG SOURCE...
"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys
import time

build, jobs, log_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
sources = [os.path.realpath(source) for source in sys.argv[4:]]
cache = os.path.join(build, "clang-tidy-cache")
FINDING = ("warning:", "error:")


def fail(message):
    print(f"static-analysis: {message}", file=sys.stderr)
    sys.exit(1)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def arguments(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def included_files(entry):
    """The files the entry's compilation reads, as its compiler lists them (-M)."""
    args = arguments(entry)
    command, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif arg not in ("-MD", "-MMD"):
            command.append(arg)
    done = subprocess.run(command + ["-M"], cwd=entry["directory"], capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"cannot list what {entry['file']} includes: {done.stderr.strip()}")
    # "target.o: first.cpp second.h \" lines; a space inside a name is "\ ".
    text = done.stdout.replace("\\\n", " ").replace("\\ ", "\0")
    names = text.split(":", 1)[1].split()
    return [os.path.join(entry["directory"], name.replace("\0", " ")) for name in names]


def configurations(source):
    """Every .clang-tidy clang-tidy may read for SOURCE: its folder's and each parent's."""
    found, folder = [], os.path.dirname(source)
    while True:
        candidate = os.path.join(folder, ".clang-tidy")
        if os.path.isfile(candidate):
            found.append(candidate)
        parent = os.path.dirname(folder)
        if parent == folder:
            return found
        folder = parent


def key(entry, common):
    digest = hashlib.sha256(common)
    digest.update(json.dumps(entry, sort_keys=True).encode())
    for path in configurations(entry["file"]) + included_files(entry):
        digest.update(path.encode() + b"\0" + read(path) + b"\0")
    return digest.hexdigest()


def tidy(source):
    done = subprocess.run(["clang-tidy", "--quiet", "-p", build, source], capture_output=True,
                          text=True)
    return done.returncode, done.stdout + done.stderr


try:
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
except (OSError, subprocess.CalledProcessError) as error:
    fail(f"clang-tidy did not run: {error}")
common = version + read(os.path.realpath(__file__))

with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
    database = {}
    for entry in json.load(f):
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        database.setdefault(path, entry)
missing = [source for source in sources if source not in database]
if missing:
    fail(f"not in {build}/compile_commands.json: {' '.join(missing)}")

os.makedirs(cache, exist_ok=True)
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    keys = dict(zip(sources, pool.map(lambda source: key(database[source], common), sources)))
    to_check = [source for source in sources
                if not os.path.exists(os.path.join(cache, keys[source]))]
    results = dict(zip(to_check, pool.map(tidy, to_check)))

findings = False
with open(log_path, "w", encoding="utf-8") as log:
    for source, (status, said) in results.items():
        log.write(said)
        found = any(marker in said for marker in FINDING)
        findings = findings or found
        if status < 0:
            fail(f"clang-tidy ended on signal {-status} for {source}:\n{said}")
        if status == 0 and not found:
            open(os.path.join(cache, keys[source]), "w").close()
# A key used now is marked so; going back to an older version of a file within the week finds
# its key still there.
used = set(keys.values())
week_ago = time.time() - 7 * 24 * 3600
for name in os.listdir(cache):
    path = os.path.join(cache, name)
    if name in used:
        os.utime(path)
    elif os.path.getmtime(path) < week_ago:
        os.remove(path)
if findings:
    sys.stdout.write(read(log_path).decode())
    sys.exit(1)
print(f"clang-tidy: {len(to_check)} of {len(sources)} sources analysed, the others unchanged "
      "since a clean run")
