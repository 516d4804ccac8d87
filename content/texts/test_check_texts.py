#!/usr/bin/env python3
"""Faults the text check must find, each planted in a copy of a real chapter."""

import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_texts as ck  # noqa: E402

CHAPTER = {c.window: c for c in ck.CHAPTERS}["frmOptions2"]


def replace_first(old, new):
    def edit(text):
        assert old in text, old
        return text.replace(old, new, 1)
    return edit


def widen_prose(text):
    """Makes the last prose line longer than any prose line may be."""
    lines = text.split("\n")
    lines[-2] = lines[-2] + " كلمة" * 4
    return "\n".join(lines)


# (what is planted, file, edit, expected fault text)
CASES = [
    ("CR LF line ends", "core.txt",
     lambda t: t.replace("\n", "\r\n"), "1:1: CR byte"),
    ("no line end after the last line", "commentary.txt",
     lambda t: t[:-1], "3:1: the last line does not end"),
    ("superscript alef", "core.txt",
     lambda t: t[:3] + "\u0670" + t[3:], "1:4: character U+0670 not in code page 1256"),
    ("tab outside the introduction", "core.txt",
     lambda t: t.replace("          ", "    \t     ", 1), "allowed only in frmOptions"),
    ("digit outside the introduction", "commentary.txt",
     replace_first("يصل ورش", "يصل 2 ورش"), "character U+0032 allowed only in frmOptions"),
    ("Arabic question mark", "commentary.txt",
     replace_first(".", "\u061f"), "character U+061F not allowed"),
    ("blank run too short", "core.txt",
     lambda t: t.replace(" " * 11, " " * 9, 1), "run of 9 blanks"),
    ("three spaces inside a hemistich", "core.txt",
     replace_first(" ", "   "), "more than one gap"),
    ("quotation differs from the verse", "commentary.txt",
     replace_first("سَلَـكْ", "مَلَـكْ"), "1:1: quoted verse differs from verse 1"),
    ("commentary opens with prose", "commentary.txt",
     lambda t: t[1:], "1:1: the commentary must open with a quoted verse"),
    ("prose line too long", "commentary.txt", widen_prose, "longer than 92"),
    ("core text one byte short", "core.txt",
     replace_first("          ", "         "), "core text is 97 bytes, not 98"),
    ("hemistich out of metre", "core.txt",
     replace_first("قَبْلُ", "مِنْ قَبْلُ"), "hemistich b does not scan as rajaz: LLSLLLSLLLSSL"),
    ("double space inside a hemistich", "core.txt",
     replace_first("أَتَى ", "أَتَى  "), "1:29: double space inside hemistich a"),
    ("quoted verse with another blank run", "commentary.txt",
     lambda t: t + t.split("\n")[0].strip("()").replace(" " * 11, " " * 12) + "\n",
     "4:44: blank run '            ' differs from the text's first"),
]


class CheckTextsFindsFaults(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        here = os.path.dirname(os.path.abspath(__file__))
        shutil.copytree(os.path.join(here, CHAPTER.window),
                        os.path.join(self.root, CHAPTER.window))

    def tearDown(self):
        shutil.rmtree(self.root)

    def faults(self):
        report = ck.Report()
        ck.check_chapter(report, self.root, CHAPTER)
        return report.faults

    def test_the_chapter_as_written_passes(self):
        self.assertEqual(self.faults(), [])

    def test_planted_faults_are_reported_with_their_place(self):
        for name, file, edit, expected in CASES:
            with self.subTest(name):
                path = os.path.join(self.root, CHAPTER.window, file)
                with open(path, "rb") as f:
                    original = f.read()
                planted = edit(original.decode("utf-8")).encode("utf-8")
                try:
                    with open(path, "wb") as f:
                        f.write(planted)
                    faults = self.faults()
                    self.assertTrue(any(expected in fault for fault in faults),
                                    f"{expected!r} not among {faults}")
                finally:
                    with open(path, "wb") as f:
                        f.write(original)

    def test_missing_chapter_files_are_faults(self):
        shutil.rmtree(os.path.join(self.root, CHAPTER.window))
        faults = self.faults()
        self.assertEqual(len(faults), 2, faults)
        self.assertTrue(all(fault.endswith("missing") for fault in faults))


if __name__ == "__main__":
    unittest.main()
