#!/usr/bin/env python3
"""Scans fully vowelled Arabic hemistichs as rajaz.

The book's verses are a didactic poem in rajaz: each hemistich is three feet
of mustaf'ilun (long long short long) with the usual variations, and the last
foot may also be cut (qat'). A hemistich that does not scan cannot be
memorised, so the text check scans every hemistich of the verses and of the
verses quoted in the commentaries.

Scanning follows how the verse is spoken, joined from its first word to its
last:
- a letter with a short vowel is a moving letter, a letter with sukun or a
  letter of prolongation is a quiescent one; shadda doubles its letter,
  tanwin adds a quiescent nun;
- hamzat al-wasl and the lam of the article before a sun letter are silent
  inside a hemistich, and a long vowel before them is shortened;
- a quiescent letter or tanwin before hamzat al-wasl takes a helping vowel;
- the alif after tanwin and after the plural waw is silent;
- a few words are spoken with an alif that is not written (hadha, dhalika,
  Allah ...) or without a written waw (ula'ika, uli);
- the pronoun ha' between two moving letters is spoken long (sila), after a
  quiescent letter short; the opposite is a licence, which the scan names;
- the last syllable of a hemistich is long whatever is written (anceps), and
  a pausal final consonant after a long syllable is absorbed by it.

Syllables are written L (long) and S (short).
"""

import re
from dataclasses import dataclass
from itertools import product
from typing import List, Optional, Sequence, Tuple

FATHA, DAMMA, KASRA = "\u064E", "\u064F", "\u0650"
FATHATAN, DAMMATAN, KASRATAN = "\u064B", "\u064C", "\u064D"
SHADDA, SUKUN = "\u0651", "\u0652"
TATWEEL = "\u0640"
VOWELS = {FATHA, DAMMA, KASRA}
TANWIN = {FATHATAN, DAMMATAN, KASRATAN}
MARKS = VOWELS | TANWIN | {SHADDA, SUKUN}
ALIF, ALIF_MAQSURA, WAW, YA, LAM, HA = "\u0627", "\u0649", "\u0648", "\u064A", "\u0644", "\u0647"
ALIF_MADDA = "\u0622"
LONG_VOWEL_LETTERS = {ALIF, ALIF_MAQSURA, WAW, YA}

# Feet of rajaz and their names; the cut feet stand only last.
FEET = {
    "LLSL": "مستفعلن",
    "SLSL": "متفعلن",   # khabn
    "LSSL": "مستعلن",   # tayy
    "SSSL": "متعلن",    # khabl
}
LAST_FEET = dict(FEET, **{
    "LLL": "مفعولن",    # qat'
    "SLL": "فعولن",     # khabn with qat'
})

# Words spoken with a letter their spelling does not show, by their bare
# letters: (bare word, index after which a long alif is spoken, or None;
# index of a silent letter, or None).
HIDDEN = {
    "هذا": (0, None), "هذه": (0, None), "هذان": (0, None),
    "هذين": (0, None), "هؤلاء": (0, None),
    "ذلك": (0, None), "ذلكم": (0, None), "لكن": (0, None),
    "الله": (2, None), "اللهم": (2, None), "لله": (1, None),
    "الرحمن": (4, None), "رحمن": (2, None), "اله": (1, None),
    "إله": (1, None),
    "أولئك": (None, 1), "أولي": (None, 1), "أولو": (None, 1),
    "أولات": (None, 1),
}
PREFIXES = ("و", "ف", "ب", "ك", "ل", "وب", "فب", "ول", "فل", "وك", "فك")


@dataclass
class Letter:
    char: str
    marks: str
    word: int        # index of the word in the hemistich
    first: bool      # first letter of its word
    last: bool       # last letter of its word

    @property
    def vowel(self) -> Optional[str]:
        for m in self.marks:
            if m in VOWELS or m in TANWIN:
                return m
        return None


@dataclass(frozen=True)
class Scan:
    """One reading of a hemistich."""
    syllables: str              # e.g. "LLSLSLSLLLL"
    feet: Tuple[str, ...]       # names of the feet, empty when it does not scan
    licences: Tuple[str, ...]   # licences this reading takes

    @property
    def scans(self) -> bool:
        return bool(self.feet)


def letters_of(hemistich: str) -> List[Letter]:
    words = [w.replace(TATWEEL, "") for w in hemistich.split()]
    out: List[Letter] = []
    for index, word in enumerate(words):
        start = len(out)
        for char in word:
            if char in MARKS:
                if out and len(out) > start:
                    out[-1].marks += char
                continue
            out.append(Letter(char, "", index, len(out) == start, False))
        if len(out) > start:
            out[-1].last = True
    return out


def spoken_word_fixes(letters: List[Letter]) -> List[Letter]:
    """Adds the alifs spoken but not written and drops silent letters."""
    out: List[Letter] = []
    words: List[List[Letter]] = []
    for letter in letters:
        if letter.first:
            words.append([])
        words[-1].append(letter)
    for word in words:
        skeleton = "".join(l.char for l in word)
        fix = None
        for prefix in ("",) + PREFIXES:
            if skeleton.startswith(prefix) and skeleton[len(prefix):] in HIDDEN:
                alif_after, silent = HIDDEN[skeleton[len(prefix):]]
                shift = len(prefix)
                fix = (None if alif_after is None else alif_after + shift,
                       None if silent is None else silent + shift)
                break
        for i, letter in enumerate(word):
            if fix and fix[1] == i:
                continue
            out.append(letter)
            if fix and fix[0] == i:
                out.append(Letter(ALIF, "", letter.word, False, False))
        if fix and out:
            out[-1].last = True
    return out


def is_wasl_alif(letters: List[Letter], i: int) -> bool:
    """An unmarked alif that opens its word, or that follows a one-letter
    prefix or the article and comes before a quiescent or doubled letter or
    the article's lam."""
    letter = letters[i]
    if letter.char != ALIF or letter.marks:
        return False
    if letter.first:
        return True
    prev = letters[i - 1]
    prefix = prev.first and prev.char in "وفبكل"
    article = (prev.char == LAM and i >= 2 and letters[i - 2].first
               and letters[i - 2].char == ALIF)
    if not ((prefix or article) and prev.vowel in (FATHA, KASRA)):
        return False
    if i + 1 >= len(letters) or letters[i + 1].word != letter.word:
        return False
    after = letters[i + 1]
    return (SUKUN in after.marks or SHADDA in after.marks
            or (after.char == LAM and not after.marks))


def word_starts_with_wasl(letters: List[Letter], word: int) -> bool:
    """Whether a word opens with hamzat al-wasl, so that the word before it
    runs into the quiescent letter after it."""
    for letter in letters:
        if letter.word == word:
            return letter.char == ALIF and not letter.marks
    return False


def is_pronoun_ha(letters: List[Letter], i: int) -> bool:
    """A word-final ha' with damma or kasra after a letter of its word, with
    a word after it that does not open with hamzat al-wasl: the pronoun ha'
    whose length depends on its neighbours."""
    letter = letters[i]
    return (letter.char == HA and letter.last and letter.vowel in (DAMMA, KASRA)
            and i > 0 and letters[i - 1].word == letter.word
            and i + 1 < len(letters)
            and not word_starts_with_wasl(letters, letter.word + 1))


def beats(letters: List[Letter], sila: Sequence[bool]) -> Tuple[str, List[str]]:
    """The hemistich as moving (1) and quiescent (0) letters, and the
    licences taken; sila holds one choice for each pronoun ha'."""
    out: List[str] = []
    licences: List[str] = []
    ha_index = 0
    n = len(letters)
    for i, letter in enumerate(letters):
        next_wasl = letter.last and word_starts_with_wasl(letters, letter.word + 1)
        prev = letters[i - 1] if i > 0 else None
        nxt = letters[i + 1] if i + 1 < n else None
        if is_wasl_alif(letters, i):
            if i == 0:
                out.append("1")  # spoken with its vowel at the start
            continue
        if (letter.char == LAM and not letter.marks and nxt is not None
                and nxt.word == letter.word and SHADDA in nxt.marks):
            continue  # article before a sun letter
        if letter.char == ALIF_MADDA:
            out.extend(["1", "0"])  # hamza and a long a
            continue
        if not letter.marks:
            if (letter.char == ALIF and letter.last and prev is not None
                    and (FATHATAN in prev.marks or
                         (prev.char == WAW and not prev.marks))):
                continue  # alif after tanwin or after the plural waw
            if (letter.char == ALIF_MAQSURA and letter.last and prev is not None
                    and FATHATAN in prev.marks):
                continue
            if letter.char in LONG_VOWEL_LETTERS:
                if letter.last and next_wasl:
                    continue  # long vowel shortened before a silent hamza
                out.append("0")
                continue
            out.append("0")  # an unvowelled consonant is read quiescent
            continue
        if SHADDA in letter.marks and i > 0:
            out.append("0")  # the first of the doubled pair closes a syllable
        vowel = letter.vowel
        if vowel in TANWIN:
            # the nun of tanwin ends its word even before a silent alif
            nun_moves = word_starts_with_wasl(letters, letter.word + 1)
            out.append("1")
            out.append("1" if nun_moves else "0")
            continue
        if vowel in VOWELS:
            out.append("1")
            if is_pronoun_ha(letters, i):
                after_moving = prev.vowel in VOWELS
                long = sila[ha_index] if ha_index < len(sila) else after_moving
                ha_index += 1
                if long:
                    out.append("0")
                    if not after_moving:
                        licences.append("صلة هاء الضمير بعد ساكن")
                elif after_moving:
                    licences.append("ترك صلة هاء الضمير بين متحركين")
            continue
        if SUKUN in letter.marks:
            out.append("1" if next_wasl else "0")
            continue
        out.append("0")
    return "".join(out), licences


def syllables(beat: str) -> Optional[str]:
    """Long and short syllables; None when two quiescent letters meet
    inside the hemistich. The last syllable counts long, and a quiescent
    letter after a final long syllable is absorbed (pausal rhyme)."""
    if not beat or beat[0] == "0":
        return None
    out = []
    i = 0
    while i < len(beat):
        if beat[i] != "1":
            if i == len(beat) - 1:
                break  # pausal consonant after a final long syllable
            return None
        if i + 1 < len(beat) and beat[i + 1] == "0":
            out.append("L")
            i += 2
        else:
            out.append("S")
            i += 1
    if out:
        out[-1] = "L"
    return "".join(out)


def feet_of(pattern: str) -> Tuple[str, ...]:
    for last_len in (4, 3):
        if len(pattern) != 8 + last_len:
            continue
        parts = [pattern[0:4], pattern[4:8], pattern[8:]]
        if parts[0] in FEET and parts[1] in FEET and parts[2] in LAST_FEET:
            return (FEET[parts[0]], FEET[parts[1]], LAST_FEET[parts[2]])
    return ()


def scan(hemistich: str) -> Scan:
    """The reading of a hemistich that scans with the fewest licences, or
    else its plain reading (every pronoun ha' as usage has it)."""
    letters = spoken_word_fixes(letters_of(hemistich))
    best: Optional[Scan] = None
    plain: Optional[Scan] = None
    for sila in [None] + list(product((True, False), repeat=sum(
            is_pronoun_ha(letters, i) for i in range(len(letters))))):
        beat, licences = beats(letters, sila or ())
        pattern = syllables(beat) or ""
        reading = Scan(pattern or "?", feet_of(pattern), tuple(licences))
        if plain is None:
            plain = reading
        if reading.scans and (best is None or len(reading.licences) < len(best.licences)):
            best = reading
    return best or plain  # type: ignore[return-value]


def split_hemistichs(line: str) -> Optional[Tuple[str, str]]:
    parts = re.split(r"[ \t]{3,}|\t", line.strip())
    if len(parts) != 2:
        return None
    return parts[0].strip(), parts[1].strip()
