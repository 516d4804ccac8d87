#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Hemistichs respelled for the speech engine as they are spoken joined."""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from spoken import spoken  # noqa: E402

# (hemistich, as it is to be spoken, what it shows)
CASES = [
    ("وَعَادًا الْأُولَى بِنَقْلٍ وَصَلَا", "وَعَادَنِلْأُولَى بِنَقْلٍ وَصَلَا",
     "tanwin before hamzat al-wasl: a nun with a helping kasra"),
    ("وَبَيْنَ سُورَتَيْنِ فِي الْحِرْزِ صِلَا", "وَبَيْنَ سُورَتَيْنِ فِلْحِرْزِ صِلَا",
     "a long vowel shortened before the article"),
    ("وَمِثْلُ ذَا فِي رَحْمَةً لِلْعَالَمِينْ", "وَمِثْلُ ذَا فِي رَحْمَةً لِلْعَالَمِينْ",
     "no hamzat al-wasl: unchanged"),
    ("هَا أَنْتُمُ اقْصُرْ سَهِّلَنْ هَمْزًا تَلَا", "هَا أَنْتُمُقْصُرْ سَهِّلَنْ هَمْزًا تَلَا",
     "a verb's hamzat al-wasl after a vowel"),
    ("اقْصُرْ إِذَا مَا سَاكِنٌ قَبْلُ سَلَكْ", "أُقْصُرْ إِذَا مَا سَاكِنٌ قَبْلُ سَلَكْ",
     "hamzat al-wasl first in the line is spoken, with damma here"),
    ("نَسُوقُهَا بِالضَّبْطِ وَالدِّرَايَهْ", "نَسُوقُهَا بِضَّبْطِ وَدِّرَايَهْ",
     "after a prefix, alif and sun lam silent; shadda before its vowel"),
    ("وَاللَّهَ أَرْجُو أَنْ يَكُونَ نَافِعَا", "وَلَّاهَ أَرْجُو أَنْ يَكُونَ نَافِعَا",
     "Allah's unwritten alif written"),
    ("مُحَقَّقٌ عِنْدَ أُولِي الْإِسْنَادِ", "مُحَقَّقٌ عِنْدَ أُلِلْإِسْنَادِ",
     "the silent waw of uli dropped"),
    ("وَأَظْهَرُوا فِي كِلْمَةٍ كَصِنْوَانْ", "وَأَظْهَرُو فِي كِلْمَةٍ كَصِنْوَانْ",
     "the alif after the plural waw dropped"),
    ("عِنْدَهُ مِنْ الْقَوْمِ", "عِنْدَهُ مِنَلْقَوْمِ", "min takes fatha"),
]


class Spoken(unittest.TestCase):
    def test_hemistichs_are_respelled_as_spoken(self):
        for hemistich, expected, shows in CASES:
            with self.subTest(shows):
                self.assertEqual(spoken(hemistich), expected)

    def test_tatweel_is_dropped(self):
        self.assertEqual(spoken("وَعَـادًا الْأُولَـى"), spoken("وَعَادًا الْأُولَى"))


if __name__ == "__main__":
    unittest.main()
