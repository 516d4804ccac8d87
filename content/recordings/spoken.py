# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A hemistich as it is spoken in ordinary Arabic, spelled for espeak-ng.

The verses are read as verse, in ordinary Arabic and not as any reading of
the Quran recites it, so that what is heard scans the way the text check
scans it (content/texts/prosody.py). Read as written, espeak-ng says every
word apart: it sounds hamzat al-wasl inside the line and keeps the long vowel
before it, and it drops the alif spoken but not written in hadha and Allah.
Here the hemistich is respelled the way it is said joined:
- a word that opens with hamzat al-wasl is joined to the word before it,
  whose long vowel is shortened, whose tanwin is spoken as a vowel and a nun
  with a helping kasra, and whose quiescent last letter takes the helping
  vowel (fatha on min, damma on the plural mim, else kasra);
- hamzat al-wasl after a one-letter prefix is dropped, and so is the lam of
  the article before a sun letter;
- at the start of the hemistich hamzat al-wasl is spoken with its vowel;
- the alif spoken but not written is written, the waw written but not spoken
  is dropped (the same words the scan knows);
- the alif written after the plural waw is dropped;
- shadda is put before the vowel it goes with, the order espeak-ng reads.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'texts'))
import prosody  # noqa: E402

FATHA, DAMMA, KASRA, SUKUN, SHADDA = prosody.FATHA, prosody.DAMMA, prosody.KASRA, prosody.SUKUN, prosody.SHADDA
TANWIN_VOWEL = {prosody.FATHATAN: FATHA, prosody.DAMMATAN: DAMMA, prosody.KASRATAN: KASRA}
HAMZA_ON_ALIF, HAMZA_UNDER_ALIF = '\u0623', '\u0625'
LONG_VOWELS = prosody.LONG_VOWEL_LETTERS


def _words(letters):
    """The letters grouped by word, each letter as [char, marks]."""
    words = []
    for letter in letters:
        if letter.first or not words:
            words.append([])
        words[-1].append([letter.char, letter.marks])
    return words


def _opening_hamza(word, at):
    """The hamza spoken for hamzat al-wasl at the start of speech: fatha
    before the article, damma when the letter after next has damma, else
    kasra."""
    after = word[at + 1] if at + 1 < len(word) else None
    if after is not None and after[0] == prosody.LAM and not after[1]:
        return [HAMZA_ON_ALIF, FATHA]
    third = word[at + 2] if at + 2 < len(word) else None
    if third is not None and DAMMA in third[1]:
        return [HAMZA_ON_ALIF, DAMMA]
    return [HAMZA_UNDER_ALIF, KASRA]


def _helping_vowel(word):
    """The vowel a quiescent last letter takes before hamzat al-wasl."""
    bare = ''.join(c for c, _ in word)
    if bare in ('من', 'ومن', 'فمن'):
        return FATHA
    if bare.endswith('م') and len(word) >= 2 and DAMMA in word[-2][1]:
        return DAMMA  # the plural mim: antumu, hum
    return KASRA


def _open_end(word):
    """Makes the word's end run into a following hamzat al-wasl."""
    last = word[-1]
    if last[0] in LONG_VOWELS and not last[1] and len(word) > 1:
        before = word[-2]
        if any(m in TANWIN_VOWEL for m in before[1]):
            word.pop()  # the alif written after tanwin is not spoken
        else:
            word.pop()  # a long vowel is shortened
            return
        last = word[-1]
    tanwin = [m for m in last[1] if m in TANWIN_VOWEL]
    if tanwin:
        last[1] = last[1].replace(tanwin[0], TANWIN_VOWEL[tanwin[0]])
        word.append(['\u0646', KASRA])  # the nun of tanwin with its helping kasra
    elif SUKUN in last[1]:
        last[1] = last[1].replace(SUKUN, _helping_vowel(word))
    elif not any(m in last[1] for m in (FATHA, DAMMA, KASRA)):
        last[1] += _helping_vowel(word)


def spoken(hemistich):
    """The hemistich respelled as it is spoken joined, for espeak-ng."""
    letters = prosody.spoken_word_fixes(prosody.letters_of(hemistich))
    wasl = {id(letters[i]) for i in range(len(letters)) if prosody.is_wasl_alif(letters, i)}
    sun_lam = set()
    for i, letter in enumerate(letters[:-1]):
        after = letters[i + 1]
        if (letter.char == prosody.LAM and not letter.marks and after.word == letter.word
                and SHADDA in after.marks and i > 0 and id(letters[i - 1]) in wasl):
            sun_lam.add(id(letter))
    out = []
    word_of = {}
    for letter in letters:
        word_of.setdefault(letter.word, []).append(letter)
    for index in sorted(word_of):
        group = word_of[index]
        word = []
        joins = False
        for at, letter in enumerate(group):
            if id(letter) in wasl:
                if not out and not word:
                    word.extend([_opening_hamza([[l.char, l.marks] for l in group], at)])
                elif at == 0:
                    joins = True
                continue
            if id(letter) in sun_lam:
                continue
            marks = letter.marks
            if letter.char == prosody.LAM and not marks and at > 0 and id(group[at - 1]) in wasl:
                marks = SUKUN  # the article's lam before a moon letter
            word.append([letter.char, marks])
        if (len(word) > 1 and word[-1] == [prosody.ALIF, ''] and word[-2][0] == prosody.WAW
                and not word[-2][1]):
            word.pop()  # the alif written after the plural waw is not spoken
        if joins and out:
            _open_end(out[-1])
            out[-1].extend(word)
        else:
            out.append(word)
    return ' '.join(''.join(c + _shadda_first(m) for c, m in word) for word in out)


def _shadda_first(marks):
    """espeak-ng doubles a letter only when its shadda comes before its vowel."""
    return SHADDA + marks.replace(SHADDA, '') if SHADDA in marks else marks
