#!/usr/bin/env python3
"""Checks the book's chapter texts: sizes, layout and character rules.

Each chapter window has a core text (the verses, core.txt) and a commentary
(commentary.txt) under content/texts/<window>/. The files are UTF-8 with LF
line ends; the program stores them in code page 1256 with CR LF, and every
size below is measured that way.

Every hemistich of the verses, and of the verses quoted in the commentaries,
must scan as rajaz; where a hemistich scans only by a poetic licence, the
licence is printed as a note.

Run without arguments to check the whole book; pass window names to check
only those, and --scan to list every hemistich with its feet. Every fault is
printed as "file:line:column: message"; the exit status is 1 when any fault
was found.
"""

import os
import re
import sys
from dataclasses import dataclass
from typing import List, Optional, Tuple

sys.dont_write_bytecode = True  # keep the source tree clean
import prosody  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# Every chapter has been written: a missing file is a fault.
REQUIRE_ALL = True


@dataclass(frozen=True)
class Chapter:
    window: str
    core_bytes: int
    verses: int
    extra_line: Optional[str]  # the one line after the verses, or None
    commentary_bytes: int
    commentary_lines: int


CHAPTERS = [
    Chapter("frmOptions", 677, 7, None, 5298, 72),
    Chapter("frmOptions1", 1013, 10, None, 5135, 67),
    Chapter("frmOptions2", 98, 1, None, 254, 3),
    Chapter("frmOptions3", 305, 3, None, 3730, 51),
    Chapter("frmOptions4", 103, 1, None, 2242, 31),
    Chapter("frmOptions5", 1729, 17, "   ", 7996, 105),
    Chapter("frmOptions6", 206, 2, None, 2200, 29),
    Chapter("frmOptions7", 386, 4, None, 4153, 58),
    Chapter("frmOptions8", 700, 7, None, 3025, 38),
    Chapter("frmOptions9", 302, 3, None, 2159, 28),
    Chapter("frmOptions10", 97, 1, None, 723, 11),
    Chapter("frmOptions11", 105, 1, " ", 335, 4),
    Chapter("frmOptions12", 102, 1, None, 301, 4),
    Chapter("frmOptions13", 390, 4, None, 5339, 86),
]

# The one chapter whose texts may hold ASCII digits and tabs.
INTRODUCTION = "frmOptions"

VERSE_LINE_MIN, VERSE_LINE_MAX = 89, 106
BLANK_RUN_MIN, BLANK_RUN_MAX = 10, 18
PROSE_LINE_MAX = 92
PROSE_USUAL_MIN, PROSE_USUAL_MAX = 70, 85
PROSE_USUAL_SHARE = 0.5  # "most": more than this share of prose lines
CORE_MARKS = (0.70, 0.95)  # about five marks to six letters
CORE_TATWEEL = (0.12, 0.30)  # about one tatweel to five letters
PROSE_MARKS = (0.03, 0.12)  # about one mark to fourteen letters

TATWEEL = "\u0640"
MARKS = set(chr(c) for c in range(0x064B, 0x0653))  # fathatan .. sukun
LETTERS = set(chr(c) for c in range(0x0621, 0x063B)) | set(
    chr(c) for c in range(0x0641, 0x064B))
PUNCTUATION = set(' ":\u060C().')
DIGITS = set("0123456789")


def stored_size(text: str) -> int:
    """Size in bytes as the program stores the text."""
    return len(text.replace("\n", "\r\n").encode("cp1256"))


def ratio(part: int, whole: int) -> float:
    return part / whole if whole else 0.0


class Report:
    def __init__(self, list_scans: bool = False) -> None:
        self.faults: List[str] = []
        self.notes: List[str] = []
        self.list_scans = list_scans
        self.separators: dict = {}  # path -> the first blank run of the text

    def fault(self, path: str, line: int, column: int, message: str) -> None:
        self.faults.append(f"{path}:{line}:{column}: {message}")

    def note(self, path: str, line: int, column: int, message: str) -> None:
        self.notes.append(f"{path}:{line}:{column}: {message}")


def check_metre(report: Report, path: str, number: int, verse: "VerseLine",
                offset: int) -> None:
    """Each hemistich must scan as rajaz; licences are noted."""
    columns = (offset + 1, offset + verse.run_column + len(verse.run))
    for tag, text, column in zip("ab", (verse.first, verse.second), columns):
        if "  " in text:
            report.fault(path, number, column + text.index("  "),
                         f"double space inside hemistich {tag}")
        reading = prosody.scan(text)
        if not reading.scans:
            report.fault(path, number, column,
                         f"hemistich {tag} does not scan as rajaz: "
                         f"{reading.syllables}")
            continue
        if reading.licences:
            report.note(path, number, column, f"hemistich {tag} scans by licence: "
                        + "، ".join(reading.licences))
        if report.list_scans:
            report.note(path, number, column, f"{tag} {reading.syllables} "
                        + " ".join(reading.feet))


@dataclass
class VerseLine:
    first: str
    run: str
    second: str
    run_column: int  # 1-based column where the blank run starts


def blank_runs(line: str) -> List[Tuple[int, int]]:
    """(start, end) of every run of spaces and tabs, end exclusive."""
    return [(m.start(), m.end()) for m in re.finditer(r"[ \t]+", line)]


def is_separator(line: str, start: int, end: int) -> bool:
    """A gap between hemistichs: three blanks or more, or any tab, with
    text on both sides."""
    inner = 0 < start and end < len(line)
    return inner and (end - start >= 3 or "\t" in line[start:end])


def is_verse_line(line: str) -> bool:
    """A verse is a line of the core text that holds more than blanks; verse
    n is the n-th such line (the program numbers them so: book/verse_lines.h)."""
    return line.strip(" \t\r") != ""


def split_verse(line: str) -> Optional[VerseLine]:
    """Splits a line at its hemistich gap; None when it has no gap."""
    gaps = [(s, e) for s, e in blank_runs(line) if is_separator(line, s, e)]
    if not gaps:
        return None
    s, e = gaps[0]
    return VerseLine(line[:s], line[s:e], line[e:], s + 1)


def check_characters(report: Report, path: str, lines: List[str],
                     window: str) -> None:
    allowed = LETTERS | MARKS | PUNCTUATION | {TATWEEL}
    if window == INTRODUCTION:
        allowed |= DIGITS | {"\t"}
    for number, line in enumerate(lines, 1):
        for column, char in enumerate(line, 1):
            if char in allowed:
                continue
            try:
                char.encode("cp1256")
                why = "not allowed in the book's texts"
            except UnicodeEncodeError:
                why = "not in code page 1256"
            if char in DIGITS or char == "\t":
                why = f"allowed only in {INTRODUCTION}"
            report.fault(path, number, column,
                         f"character U+{ord(char):04X} {why}")


def check_verse(report: Report, path: str, number: int, line: str,
                window: str, offset: int = 0) -> Optional[VerseLine]:
    """Checks one verse line (without the parentheses of a quotation);
    offset is the column of its first letter."""
    if not VERSE_LINE_MIN <= len(line) <= VERSE_LINE_MAX:
        report.fault(path, number, offset + 1,
                     f"verse line is {len(line)} characters, not "
                     f"{VERSE_LINE_MIN} to {VERSE_LINE_MAX}")
    verse = split_verse(line)
    if verse is None:
        report.fault(path, number, offset + 1,
                     "verse line has no run of blanks between its hemistichs")
        return None
    gaps = [(s, e) for s, e in blank_runs(line) if is_separator(line, s, e)]
    for s, _ in gaps[1:]:
        report.fault(path, number, offset + s + 1,
                     "more than one gap: words are separated by one or two spaces")
    run = verse.run
    column = offset + verse.run_column
    if not BLANK_RUN_MIN <= len(run) <= BLANK_RUN_MAX:
        report.fault(path, number, column,
                     f"run of {len(run)} blanks between hemistichs, "
                     f"not {BLANK_RUN_MIN} to {BLANK_RUN_MAX}")
    if run.count("\t") > 1:
        report.fault(path, number, column, "more than one tab in a blank run")
    if not verse.first.strip() or not verse.second.strip():
        report.fault(path, number, offset + 1, "a hemistich is empty")
    if line != line.strip(" \t"):
        report.fault(path, number, offset + 1,
                     "blanks before or after the hemistichs")
    first_run = report.separators.setdefault(path, run)
    if run != first_run:
        report.fault(path, number, column,
                     f"blank run {run!r} differs from the text's first {first_run!r}")
    check_metre(report, path, number, verse, offset)
    return verse


def letter_counts(text: str) -> Tuple[int, int, int]:
    letters = sum(1 for c in text if c in LETTERS)
    marks = sum(1 for c in text if c in MARKS)
    tatweel = text.count(TATWEEL)
    return letters, marks, tatweel


def read_lines(report: Report, path: str) -> Optional[Tuple[str, List[str]]]:
    with open(path, "rb") as f:
        raw = f.read()
    if raw.startswith(b"\xef\xbb\xbf"):
        report.fault(path, 1, 1, "byte order mark")
        return None
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        report.fault(path, raw[:e.start].count(b"\n") + 1, 1,
                     f"not UTF-8: {e.reason}")
        return None
    if "\r" in text:
        line = text[:text.index("\r")].count("\n") + 1
        report.fault(path, line, 1, "CR byte: lines end with LF only")
        return None
    if not text.endswith("\n"):
        report.fault(path, text.count("\n") + 1, 1,
                     "the last line does not end with a line end")
        return None
    return text, text[:-1].split("\n")


def check_core(report: Report, path: str, chapter: Chapter) -> List[VerseLine]:
    read = read_lines(report, path)
    if read is None:
        return []
    text, lines = read
    check_characters(report, path, lines, chapter.window)
    try:
        size = stored_size(text)
    except UnicodeEncodeError:
        size = None  # already reported character by character
    if size is not None and size != chapter.core_bytes:
        report.fault(path, 1, 1,
                     f"core text is {size} bytes, not {chapter.core_bytes}")
    verse_lines = lines
    if chapter.extra_line is not None:
        if not lines or lines[-1] != chapter.extra_line:
            report.fault(path, len(lines), 1,
                         f"the last line must be exactly "
                         f"{len(chapter.extra_line)} space(s)")
        else:
            verse_lines = lines[:-1]
    if len(verse_lines) != chapter.verses:
        report.fault(path, 1, 1,
                     f"{len(verse_lines)} verses, not {chapter.verses}")
    verses = []
    tabs = 0
    for number, line in enumerate(verse_lines, 1):
        verse = check_verse(report, path, number, line, chapter.window)
        if verse is not None:
            verses.append(verse)
            tabs += "\t" in verse.run
        elif "\t" in line:
            tabs += 1
    if chapter.window == INTRODUCTION and tabs == 0:
        report.fault(path, 1, 1, "no blank run holds a tab")
    letters, marks, tatweel = letter_counts("".join(verse_lines))
    if not CORE_MARKS[0] <= ratio(marks, letters) <= CORE_MARKS[1]:
        report.fault(path, 1, 1,
                     f"marks/letters {ratio(marks, letters):.3f}, not "
                     f"{CORE_MARKS[0]} to {CORE_MARKS[1]}")
    if not CORE_TATWEEL[0] <= ratio(tatweel, letters) <= CORE_TATWEEL[1]:
        report.fault(path, 1, 1,
                     f"tatweel/letters {ratio(tatweel, letters):.3f}, not "
                     f"{CORE_TATWEEL[0]} to {CORE_TATWEEL[1]}")
    return verses


def hemistichs(verse: VerseLine) -> Tuple[str, str]:
    return verse.first, verse.second


def check_commentary(report: Report, path: str, chapter: Chapter,
                     core_verses: Optional[List[VerseLine]]) -> None:
    read = read_lines(report, path)
    if read is None:
        return
    text, lines = read
    check_characters(report, path, lines, chapter.window)
    try:
        size = stored_size(text)
    except UnicodeEncodeError:
        size = None
    if size is not None and size != chapter.commentary_bytes:
        report.fault(path, 1, 1, f"commentary is {size} bytes, "
                     f"not {chapter.commentary_bytes}")
    if len(lines) != chapter.commentary_lines:
        report.fault(path, len(lines), 1, f"{len(lines)} lines, "
                     f"not {chapter.commentary_lines}")
    if not text.startswith("("):
        report.fault(path, 1, 1, "the commentary must open with a quoted verse")

    quoted: List[Tuple[int, VerseLine]] = []
    prose: List[Tuple[int, str]] = []
    in_quote = False
    for number, line in enumerate(lines, 1):
        if line == "":
            if in_quote:
                report.fault(path, number, 1, "empty line inside a quotation")
            continue
        is_verse = split_verse(line) is not None
        if line.startswith("(") and not in_quote:
            in_quote = True
        if in_quote:
            opened = line.startswith("(")
            closed = line.endswith(")")
            body = line[1 if opened else 0:len(line) - (1 if closed else 0)]
            verse = check_verse(report, path, number, body, chapter.window,
                                offset=1 if opened else 0)
            if verse is not None:
                quoted.append((number, verse))
            if closed:
                in_quote = False
            continue
        if is_verse:
            # A further verse, not one of the chapter's own.
            check_verse(report, path, number, line, chapter.window)
            continue
        if line != line.strip(" \t"):
            report.fault(path, number, 1, "blanks before or after a prose line")
        if len(line) > PROSE_LINE_MAX:
            report.fault(path, number, PROSE_LINE_MAX + 1,
                         f"prose line is {len(line)} characters, "
                         f"longer than {PROSE_LINE_MAX}")
        prose.append((number, line))
    if in_quote:
        report.fault(path, len(lines), 1, "a quotation is never closed")

    if core_verses is not None:
        core = [hemistichs(v) for v in core_verses]
        cited = [hemistichs(v) for _, v in quoted]
        for index, (number, verse) in enumerate(quoted):
            if index >= len(core):
                report.fault(path, number, 1,
                             "quotes more verses than the core text has")
                break
            if hemistichs(verse) != core[index]:
                report.fault(path, number, 1,
                             f"quoted verse differs from verse {index + 1} "
                             f"of the core text")
        if len(cited) < len(core):
            report.fault(path, len(lines), 1,
                         f"quotes {len(cited)} of the {len(core)} verses")

    if prose:
        usual = sum(1 for _, line in prose
                    if PROSE_USUAL_MIN <= len(line) <= PROSE_USUAL_MAX)
        if usual / len(prose) <= PROSE_USUAL_SHARE:
            report.fault(path, 1, 1,
                         f"only {usual} of {len(prose)} prose lines are "
                         f"{PROSE_USUAL_MIN} to {PROSE_USUAL_MAX} characters")
        letters, marks, _ = letter_counts("".join(line for _, line in prose))
        if not PROSE_MARKS[0] <= ratio(marks, letters) <= PROSE_MARKS[1]:
            report.fault(path, 1, 1,
                         f"prose marks/letters {ratio(marks, letters):.3f}, "
                         f"not {PROSE_MARKS[0]} to {PROSE_MARKS[1]}")


def check_chapter(report: Report, root: str, chapter: Chapter) -> None:
    folder = os.path.join(root, chapter.window)
    core_path = os.path.join(folder, "core.txt")
    commentary_path = os.path.join(folder, "commentary.txt")
    core_verses = None
    if os.path.exists(core_path):
        core_verses = check_core(report, core_path, chapter)
    elif REQUIRE_ALL:
        report.fault(core_path, 0, 0, "missing")
    if os.path.exists(commentary_path):
        check_commentary(report, commentary_path, chapter, core_verses)
    elif REQUIRE_ALL:
        report.fault(commentary_path, 0, 0, "missing")


def main(argv: List[str]) -> int:
    wanted = set(a for a in argv[1:] if a != "--scan")
    unknown = wanted - {c.window for c in CHAPTERS}
    if unknown:
        print(f"unknown window(s): {', '.join(sorted(unknown))}",
              file=sys.stderr)
        return 2
    report = Report(list_scans="--scan" in argv)
    checked = 0
    for chapter in CHAPTERS:
        if wanted and chapter.window not in wanted:
            continue
        check_chapter(report, HERE, chapter)
        checked += 1
    for note in report.notes:
        print(note)
    for fault in report.faults:
        print(fault)
    if report.faults:
        print(f"{len(report.faults)} fault(s)", file=sys.stderr)
        return 1
    print(f"{checked} chapter(s) checked, no fault")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
