#!/usr/bin/env python3
"""Makes each chapter's recording from its verses.

The verses (content/texts/<window>/core.txt) are read aloud with espeak-ng's
Arabic voice, paced and padded with silence to fill the chapter's playing time
exactly, and encoded with our WMA2 encoder (kestrava-encode) to exactly the
chapter's data size D. The encoded recordings are committed, so building the
book needs no speech engine.

Needs: espeak-ng and sox (apt-get install espeak-ng sox), and a built
kestrava-encode (default build/app/kestrava-encode).

Usage: make_recordings.py [--encoder PATH] [window ...]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTS = os.path.join(HERE, '..', 'texts')

# Window class -> data size D in bytes; the playing time in milliseconds equals D.
DATA_SIZES = {
    'frmOptions': 75328, 'frmOptions1': 91328, 'frmOptions2': 13952,
    'frmOptions3': 32000, 'frmOptions4': 14720, 'frmOptions5': 143552,
    'frmOptions6': 23488, 'frmOptions7': 37312, 'frmOptions8': 64960,
    'frmOptions9': 32256, 'frmOptions10': 13184, 'frmOptions11': 14080,
    'frmOptions12': 13120, 'frmOptions13': 39744,
}
RATE = 8000
LEAD_IN_MS = 400
NORMAL_WPM = 130
FASTEST_WPM = 260
SLOWEST_WPM = 90


def verses(window):
    """The chapter's verses, each read as its two hemistichs with a pause between."""
    with open(os.path.join(TEXTS, window, 'core.txt'), encoding='utf-8') as f:
        lines = f.read().replace('\u0640', '').split('\n')
    return [' ، '.join(re.split(r'[ \t]{3,}', l.strip())) for l in lines if l.strip()]


def speak(text, wpm, out):
    subprocess.run(['espeak-ng', '-v', 'ar', '-s', str(wpm), '-g', '6', '-w', out, text], check=True)


def duration_ms(path):
    out = subprocess.run(['soxi', '-D', path], check=True, capture_output=True, text=True).stdout
    return float(out) * 1000.0


def make(window, encoder, tmp, out_dir):
    d = DATA_SIZES[window]
    text = ' . '.join(verses(window))
    raw = os.path.join(tmp, window + '-speech.wav')
    # Pace the reading to fill about nine tenths of the playing time: faster
    # for long chapters, slower (down to SLOWEST_WPM) for short ones.
    wpm = NORMAL_WPM
    for _ in range(4):
        speak(text, wpm, raw)
        spoken = duration_ms(raw)
        target = 0.9 * d - LEAD_IN_MS
        if abs(spoken - target) < 0.05 * d and spoken + LEAD_IN_MS <= d:
            break
        wanted = max(SLOWEST_WPM, min(FASTEST_WPM, int(wpm * spoken / target)))
        if wanted == wpm:
            break
        wpm = wanted
    samples = d * RATE // 1000
    paced = os.path.join(tmp, window + '-paced.wav')
    # Resample to 8000 Hz mono, lead in with silence, then pad or trim to exactly D ms.
    subprocess.run(['sox', '-V1', raw, '-b', '16', paced, 'channels', '1', 'rate', str(RATE),
                    'pad', '%.3f' % (LEAD_IN_MS / 1000.0), '%.3f' % (d / 1000.0),
                    'trim', '0', '%ds' % samples], check=True)
    out = os.path.join(out_dir, window + '.wav')
    subprocess.run([encoder, paced, out, '--data-size', str(d)], check=True)
    print('%s: %d ms of speech at %d wpm, recording of %d data bytes' % (window, spoken, wpm, d))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--encoder', default=os.path.join(HERE, '..', '..', 'build', 'app', 'kestrava-encode'))
    parser.add_argument('--out-dir', default=HERE)
    parser.add_argument('windows', nargs='*', default=list(DATA_SIZES))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        for window in args.windows:
            if window not in DATA_SIZES:
                sys.exit('unknown window class: ' + window)
            make(window, args.encoder, tmp, args.out_dir)


if __name__ == '__main__':
    main()
