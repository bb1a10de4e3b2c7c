#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs Orca with its debug file written line by line, so that the check can read what Orca has
spoken while Orca runs, and whole whatever way Orca ends (it opens the file with a block buffer,
and Orca 48 does not end on SIGTERM). Writes FLAG_FILE once the debug file is opened that way.

Usage: orca_line_buffered.py FLAG_FILE ORCA_ARGUMENTS... (with --debug-file among them)
"""
import builtins
import runpy
import sys

flag, arguments = sys.argv[1], sys.argv[2:]
debug_file = arguments[arguments.index("--debug-file") + 1]
plain_open = builtins.open


def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        kwargs.pop("buffering", None)
        opened = plain_open(file, mode, 1, *args[1:], **kwargs)
        with plain_open(flag, "w") as f:
            f.write("line-buffered\n")
        return opened
    return plain_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv = ["/usr/bin/orca"] + arguments
runpy.run_path("/usr/bin/orca", run_name="__main__")
