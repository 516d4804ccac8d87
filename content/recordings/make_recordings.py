#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes each chapter's recording from its verses, with the verses' timings.

The verses (content/texts/<window>/core.txt, one verse a line) are read aloud
with espeak-ng's Arabic voice, one hemistich at a time, all at one pace per
chapter, each respelled as it is spoken joined in ordinary Arabic (spoken.py)
so that what is heard scans. The pieces are placed after a short lead-in with
pauses between hemistichs and longer ones between verses, spread so that the
reading fills the chapter's playing time: the last word ends TAIL_MS before
the end, and no pause is longer than LONGEST_PAUSE_MS. The pace stays at 130 words a minute unless the pauses would
then fall outside their bounds; then it is the nearest pace that fits.

The audio is encoded with our WMA2 encoder (kestrava-encode) to exactly the
chapter's data size D, and each verse's reading start and end are written to
timings/<window>.tsv (format in the README, "Authoring the content"). The
recordings and timings are committed, so building the book needs no speech
engine.

Needs: espeak-ng and sox (apt-get install espeak-ng sox), and a built
kestrava-encode (default build/app/kestrava-encode).

Usage: make_recordings.py [--encoder PATH] [--out-dir DIR] [window ...]
"""
import argparse
import array
import os
import re
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTS = os.path.join(HERE, '..', 'texts')
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, TEXTS)
import check_texts  # noqa: E402
from spoken import spoken  # noqa: E402


def data_sizes():
    """Window class -> data size D in bytes (the playing time in milliseconds
    equals D), as the catalogue of sound objects in book_layout.h holds them."""
    layout = os.path.join(HERE, '..', 'compiler', 'book_layout.h')
    with open(layout, encoding='utf-8') as f:
        text = f.read()
    rows = re.findall(r'\{"(\w+)", "OLE\d+", [\d\']+, \d+, [\d\']+, ([\d\']+),', text)
    return {window: int(d.replace("'", '')) for window, d in rows}


DATA_SIZES = data_sizes()
RATE = 8000                 # samples per second
LEAD_IN_MS = 300            # silence before the first word
TAIL_MS = 500               # silence after the last word
SHORTEST_PAUSE_MS = 400     # between hemistichs; verses get VERSE_PAUSE_FACTOR times the pause
LONGEST_PAUSE_MS = 2200     # leaves room under the 2.5 s of silence a recording may hold
VERSE_PAUSE_FACTOR = 1.5
# The paces a chapter may be read at, fastest first: espeak-ng's speaking rate
# in words a minute and its pause between words in units of 10 ms. Below its
# slowest rate of 80 wpm, the reading slows by longer pauses between words.
PACES = [(wpm, 6) for wpm in range(200, 79, -5)] + [(80, gap) for gap in range(10, 43, 4)]
NORMAL_PACE = PACES.index((130, 6))
# A hemistich's reading starts at its first sample this loud and ends at its last.
AUDIBLE = 65                # 0.2 % of full scale


def verses(window):
    """The chapter's verses, each a list of its two hemistichs, tatweel removed,
    split where the text check splits them."""
    with open(os.path.join(TEXTS, window, 'core.txt'), encoding='utf-8') as f:
        lines = f.read().replace('\u0640', '').split('\n')
    split = [check_texts.split_verse(l.strip()) for l in lines if check_texts.is_verse_line(l)]
    return [[v.first, v.second] for v in split if v is not None]


def speak(text, pace, tmp):
    """The hemistich read at `pace`, 16-bit mono at RATE, without the silence around it."""
    wpm, word_gap = pace
    spoken_wav = os.path.join(tmp, 'spoken.wav')
    raw = os.path.join(tmp, 'spoken.raw')
    subprocess.run(['espeak-ng', '-v', 'ar', '-s', str(wpm), '-g', str(word_gap), '-w', spoken_wav,
                    spoken(text)], check=True)
    # Without dither (-D), so that the same verses always make the same recording.
    subprocess.run(['sox', '-V1', '-D', spoken_wav, '-t', 'raw', '-e', 'signed-integer', '-b', '16', '-L', raw,
                    'channels', '1', 'rate', str(RATE)], check=True)
    samples = array.array('h')
    with open(raw, 'rb') as f:
        samples.frombytes(f.read())
    if sys.byteorder != 'little':
        samples.byteswap()
    loud = [i for i, s in enumerate(samples) if abs(s) >= AUDIBLE]
    if not loud:
        sys.exit('espeak-ng read nothing audible for: ' + text)
    return samples[loud[0]:loud[-1] + 1]


class Plan:
    """Where each hemistich goes at one pace: the time left over after the lead-in, the
    reading and the tail goes to the pauses, weighted 1 inside a verse and
    VERSE_PAUSE_FACTOR between verses."""

    def __init__(self, pieces, total):
        self.pieces = pieces  # [(verse index, samples)], in reading order
        self.weights = [1.0 if a[0] == b[0] else VERSE_PAUSE_FACTOR for a, b in zip(pieces, pieces[1:])]
        lead = LEAD_IN_MS * RATE // 1000
        free = total - lead - TAIL_MS * RATE // 1000 - sum(len(p) for _, p in pieces)
        self.unit = free / sum(self.weights)  # samples of a pause between hemistichs
        self.starts = []
        speech, weight = 0, 0.0
        for i, (_, samples) in enumerate(pieces):
            if i:
                weight += self.weights[i - 1]
            self.starts.append(lead + speech + int(weight * self.unit))
            speech += len(samples)

    def pauses_fit(self):
        longest = max(self.weights) * self.unit
        return self.unit * 1000 >= SHORTEST_PAUSE_MS * RATE and longest * 1000 <= LONGEST_PAUSE_MS * RATE

    def reading_too_long(self):
        return self.unit * 1000 < SHORTEST_PAUSE_MS * RATE


def plan(window, total, tmp):
    """The pace and plan: NORMAL_PACE or, when its pauses do not fit, the nearest pace whose pauses do.

    A faster pace shortens the reading and so lengthens the pauses; the search
    goes one way only, faster when the reading is too long for its time,
    slower when it leaves pauses that are too long."""
    hemistichs = [(v, h) for v, verse in enumerate(verses(window)) for h in verse]
    if len(hemistichs) < 2:
        sys.exit('%s: the reading needs at least two hemistichs to spread over its time' % window)

    def at(pace):
        return Plan([(v, speak(h, pace, tmp)) for v, h in hemistichs], total)

    index = NORMAL_PACE
    p = at(PACES[index])
    step = -1 if p.reading_too_long() else 1
    while not p.pauses_fit():
        index += step
        if not 0 <= index < len(PACES):
            sys.exit('%s: no pace fills %d ms with pauses of %d to %d ms'
                     % (window, total * 1000 // RATE, SHORTEST_PAUSE_MS, LONGEST_PAUSE_MS))
        p = at(PACES[index])
    return PACES[index], p


def write_wave(path, samples):
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        data = array.array('h', samples)
        if sys.byteorder != 'little':
            data.byteswap()
        w.writeframes(data.tobytes())


def make(window, encoder, tmp, out_dir):
    d = DATA_SIZES[window]
    total = d * RATE // 1000
    (wpm, word_gap), p = plan(window, total, tmp)
    audio = array.array('h', bytes(2 * total))
    spans = {}
    for start, (verse, samples) in zip(p.starts, p.pieces):
        audio[start:start + len(samples)] = samples
        first, _ = spans.get(verse, (start, 0))
        spans[verse] = (first, start + len(samples))
    pcm = os.path.join(tmp, window + '-reading.wav')
    write_wave(pcm, audio)
    out = os.path.join(out_dir, window + '.wav')
    subprocess.run([encoder, pcm, out, '--data-size', str(d)], check=True)

    os.makedirs(os.path.join(out_dir, 'timings'), exist_ok=True)
    with open(os.path.join(out_dir, 'timings', window + '.tsv'), 'w', encoding='ascii', newline='\n') as f:
        f.write('verse\tstart_ms\tend_ms\n')
        for verse in sorted(spans):
            start, end = spans[verse]
            f.write('%d\t%d\t%d\n' % (verse + 1, start * 1000 // RATE, -(-end * 1000 // RATE)))
    last_end = p.starts[-1] + len(p.pieces[-1][1])
    pauses = ', '.join('%d ms %s' % (w * p.unit * 1000 // RATE, 'between verses' if w > 1 else 'between hemistichs')
                       for w in sorted(set(p.weights)))
    print('%s: %d wpm, %d ms between words; pauses of %s; speech ends %d ms before the end'
          % (window, wpm, 10 * word_gap, pauses, (total - last_end) * 1000 // RATE))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--encoder', default=os.path.join(HERE, '..', '..', 'build', 'app', 'kestrava-encode'))
    parser.add_argument('--out-dir', default=HERE)
    parser.add_argument('windows', nargs='*', default=list(DATA_SIZES))
    args = parser.parse_args()
    for window in args.windows:
        if window not in DATA_SIZES:
            sys.exit('unknown window class: ' + window)
    with tempfile.TemporaryDirectory() as tmp:
        for window in args.windows:
            make(window, args.encoder, tmp, args.out_dir)


if __name__ == '__main__':
    main()
