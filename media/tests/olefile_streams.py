# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads a compound file with olefile (a reader this project did not write).

Writes every stream of the root storage into OUTDIR, the name's control
characters spelt as two hex digits (\\1Ole -> 01Ole), and prints the root
entry's modification time as a FILETIME on stdout.
"""
import os
import sys

import olefile


def main():
    path, outdir = sys.argv[1], sys.argv[2]
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    for entry in ole.listdir(streams=True, storages=False):
        name = "".join("%02X" % ord(c) if ord(c) < 32 else c for c in entry[-1])
        with open(os.path.join(outdir, name), "wb") as out:
            out.write(ole.openstream(entry).read())
    print(ole.root.modifyTime)
    ole.close()


if __name__ == "__main__":
    main()
