#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Gives every tracked file that can hold a comment its copyright and licence
as two SPDX lines at its top (the copyright text and the licence identifier,
as this file's own first lines show), in the comment syntax of its kind.

The program, its tools, build files and documents are under GPL-3.0-or-later;
the book's content (window descriptions, texts, recordings, pictures, icon)
under CC-BY-SA-4.0; the software-centre description under CC0-1.0, the
licence its metadata states. Files that cannot hold a comment (binary ones,
the byte-exact texts and timings, the translation catalogue that lupdate
rewrites, the Debian changelog and copyright) are covered by .reuse/dep5
instead, and are left alone here.

A file that already names a licence near its top is left as it is, so the
script can be run again at any time, for example after new files land.

    python3 scripts/licence-headers.py [--check] [ROOT]

--check changes nothing and lists the files that still lack a header
(exit status 1 when there are any).
"""

import fnmatch
import subprocess
import sys
from pathlib import Path

HOLDER = "The Kestrava developers"
YEAR = "2026"
# Spelt in two parts, so that the REUSE tool does not take them for this file's own.
COPYRIGHT_TAG = "SPDX-" "FileCopyrightText:"
LICENCE_TAG = "SPDX-" "License-Identifier:"

# First match wins: the licence of a path.
LICENCES = [
    ("content/windows/*.window", "CC-BY-SA-4.0"),
    ("content/texts/*", "CC-BY-SA-4.0"),
    ("content/recordings/*.wav", "CC-BY-SA-4.0"),
    ("content/recordings/timings/*", "CC-BY-SA-4.0"),
    ("content/art/icon/*.txt", "CC-BY-SA-4.0"),
    ("content/art/*.jpg", "CC-BY-SA-4.0"),
    ("content/art/*.ico", "CC-BY-SA-4.0"),
    ("content/art/*.png", "CC-BY-SA-4.0"),
    ("app/desktop/*.metainfo.xml.in", "CC0-1.0"),
    ("*", "GPL-3.0-or-later"),
]

# Files whose licence is stated in .reuse/dep5: they cannot hold a comment,
# or something rewrites them.
NO_HEADER = [
    "LICENSES/*",
    ".pending/*",
    ".reuse/*",
    "content/texts/*",
    "content/recordings/*.wav",
    "content/recordings/timings/*",
    "*.jpg",
    "*.ico",
    "*.png",
    "*.wav",
    "*.bin",
    "*.json",
    "*.ts",
    "packaging/changelog.in",
    "packaging/copyright",
]

# Comment syntax by file name: (line prefix, line suffix).
HASH = ("# ", "")
SLASHES = ("// ", "")
MARKUP = ("<!-- ", " -->")
ROFF = ('.\\" ', "")
STYLES = [
    ("*.cpp", SLASHES), ("*.h", SLASHES), ("*.c", SLASHES), ("*.rc", SLASHES),
    ("*.py", HASH), ("*.sh", HASH), ("CMakeLists.txt", HASH), ("*.cmake", HASH),
    ("*.window", HASH), ("*.desktop.in", HASH), ("*.txt", HASH),
    ("*.dict", HASH), ("*.supp", HASH),
    (".gitignore", HASH), (".gitattributes", HASH), (".ci/run", HASH),
    ("*.md", MARKUP), ("*.xml.in", MARKUP), ("*.xml", MARKUP),
    ("*.1.in", ROFF),
]


def matches(path, pattern):
    # A pattern with a slash matches the whole path, one without the file name.
    return fnmatch.fnmatch(path, pattern) if "/" in pattern else fnmatch.fnmatch(Path(path).name, pattern)


def licence_of(path):
    return next(licence for pattern, licence in LICENCES if matches(path, pattern))


def style_of(path):
    return next((style for pattern, style in STYLES if matches(path, pattern)), None)


def has_header(text):
    return LICENCE_TAG in "\n".join(text.splitlines()[:12])


def with_header(text, path):
    prefix, suffix = style_of(path)
    header = "".join(f"{prefix}{line}{suffix}\n" for line in (
        f"{COPYRIGHT_TAG} {YEAR} {HOLDER}",
        f"{LICENCE_TAG} {licence_of(path)}"))
    lines = text.splitlines(keepends=True)
    # A first line that must stay first: an interpreter line or an XML declaration.
    keep = 1 if lines and (lines[0].startswith("#!") or lines[0].startswith("<?xml")) else 0
    head, rest = "".join(lines[:keep]), "".join(lines[keep:])
    # A blank line between the header and a comment of the file's own that
    # follows; none in a manual page, where a blank line would be printed.
    separator = "\n" if rest and not rest.startswith("\n") and style_of(path) != ROFF else ""
    return head + header + separator + rest


def tracked_files(root):
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z"], check=True, capture_output=True).stdout
    return [p for p in listed.decode().split("\0") if p and (root / p).is_file()]


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = Path(args[0] if args else Path(__file__).resolve().parent.parent)
    lacking, unknown = [], []
    for path in tracked_files(root):
        if any(matches(path, pattern) for pattern in NO_HEADER):
            continue
        if style_of(path) is None:
            unknown.append(path)
            continue
        file = root / path
        text = file.read_bytes().decode("utf-8")
        if has_header(text):
            continue
        lacking.append(path)
        if not check:
            file.write_bytes(with_header(text, path).encode("utf-8"))
    for path in unknown:
        print(f"{path}: no comment syntax known for this kind of file; give it one here or list it in .reuse/dep5",
              file=sys.stderr)
    for path in lacking:
        print(f"{path} lacks a licence header" if check else f"{path}: header added")
    if check and lacking:
        return 1
    return 1 if unknown else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
