#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the notices of the third-party libraries built into Qt for Windows, one file each.

The libraries are those the configure line builds in from Qt's own copies (its -qt-* options).
Each notice is taken from Debian's copyright file of that Qt source (qt6-base): the paragraphs
of the library's folder under src/3rdparty/ and the full text of every licence they name. Fails,
writing nothing, when an option names a library without a known folder, a folder without a
paragraph, or a licence without its text.

Usage: qt-third-party-notices.py COPYRIGHT_FILE OUTPUT_DIR CONFIGURE_OPTION...
"""
import os
import re
import sys

# -qt-<option> -> (the name it ships under, its folder in Qt's source, the licence Qt uses it
# under where the copyright file offers a choice)
LIBRARIES = {
    "zlib": ("zlib", "zlib", None),
    "libpng": ("libpng", "libpng", None),
    "libjpeg": ("libjpeg", "libjpeg", None),
    "freetype": ("FreeType", "freetype", "FTL"),
    "harfbuzz": ("HarfBuzz", "harfbuzz-ng", None),
    "pcre": ("PCRE2", "pcre2", None),
    "doubleconversion": ("double-conversion", "double-conversion", None),
}


def paragraphs(text):
    """The copyright file's paragraphs, each as (fields, raw text)."""
    for raw in re.split(r"\n[ \t]*\n", text):
        raw = raw.strip("\n")
        if not raw:
            continue
        fields = {}
        name = None
        for line in raw.split("\n"):
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        yield fields, raw


def licence_names(expression):
    """"GPL-2+ or FTL", "libjpeg and BSD-3-clause and Zlib", "X with Y exception" -> the names."""
    names = []
    for part in re.split(r"\s+(?:and|or)\s+", expression.split("\n")[0].strip()):
        names.append(re.sub(r"\s+with\s+.*$", "", part.strip()))
    return names


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    copyright_file, output = sys.argv[1], sys.argv[2]
    # -qt-host-path names the host Qt's folder, no library.
    options = [o for o in sys.argv[3:] if o.startswith("-qt-") and o != "-qt-host-path"]
    with open(copyright_file, encoding="utf-8") as f:
        all_paragraphs = list(paragraphs(f.read()))
    texts = {}
    for fields, raw in all_paragraphs:
        if "License" in fields and "Files" not in fields:
            lines = fields["License"].split("\n")
            texts[lines[0].strip()] = raw
    notices = {}
    errors = []
    for option in options:
        key = option[len("-qt-"):]
        if key not in LIBRARIES:
            errors.append(f"{option}: no notice known for this library")
            continue
        name, folder, choice = LIBRARIES[key]
        prefix = f"src/3rdparty/{folder}/"
        # The library's own paragraphs: those of third-party files only (not Qt's long lists
        # that name one file of its folder among Qt's own), less Qt's scripts that import it.
        stanzas = []
        for fields, raw in all_paragraphs:
            files = fields.get("Files", "").split()
            if (files and all(f.startswith("src/3rdparty/") for f in files)
                    and any(f.startswith(prefix) for f in files)
                    and not all(f.endswith(".sh") for f in files)):
                stanzas.append((fields, raw))
        if not stanzas:
            errors.append(f"{option}: no paragraph for {prefix} in {copyright_file}")
            continue
        needed = []
        for fields, _ in stanzas:
            expression = fields.get("License", "")
            for licence in licence_names(expression):
                if choice and " or " in expression and licence != choice:
                    continue  # the other side of a choice Qt does not take
                if licence not in needed:
                    needed.append(licence)
        missing = [licence for licence in needed if licence not in texts]
        if missing:
            errors.append(f"{option}: no text for {', '.join(missing)} in {copyright_file}")
            continue
        head = (f"{name}, built into the Qt libraries of this program from Qt's own copy "
                f"(configure {option}).\nFrom the copyright file of Debian's source package "
                "qt6-base.\n")
        if choice:
            head += f"Of the licences it is offered under, it is used here under {choice}.\n"
        body = [head] + [raw for _, raw in stanzas] + ["The licences named above:"]
        body += [texts[licence] for licence in needed]
        notices[f"Qt-third-party-{name}.txt"] = "\n\n".join(body) + "\n"
    if errors:
        for error in errors:
            print(f"qt-third-party-notices: {error}", file=sys.stderr)
        return 1
    os.makedirs(output, exist_ok=True)
    for file_name, text in notices.items():
        with open(os.path.join(output, file_name), "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
