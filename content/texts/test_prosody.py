#!/usr/bin/env python3
"""Known hemistichs, good and bad, and how the scan reads them."""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import prosody  # noqa: E402

# (hemistich, its syllables, what it shows)
SCANS = [
    ("كَلَامُنَا لَفْظٌ مُفِيدٌ كَاسْتَقِمْ", "SLSLLLSLLLSL", "khabn, then two whole feet"),
    ("بَدَأْتُ بِاسْمِ اللَّهِ نَظْمِيَ الْحَسَنْ", "SLSLLLSLSLSL", "the alif of Allah not written"),
    ("وَهَذِهِ أُصُولُ وَرْشٍ تُجْتَلَى", "SLSLSLSLLLSL", "hadha's alif, and sila of its ha'"),
    ("مُحَقَّقٌ عِنْدَ أُولِي الْإِسْنَادِ", "SLSLLSSLLLL", "silent waw of uli, long vowel shortened"),
    ("وَعَادًا الْأُولَى بِنَقْلٍ وَصَلَا", "SLSLLLSLLSSL", "tanwin before hamzat al-wasl"),
    ("سِوَى الَّذِي فِي الذِّئْبِ فَهْوَ أُبْدِلَا", "SLSLLLSLSLSL", "sun letter after a shortened vowel"),
    ("وَهَمْزُ أَلْ مِنْ بَعْدِ الِاسْتِفْهَامِ", "SLSLLLSLLLL", "two wasl alifs, the last foot cut"),
    ("فِي طَرَفٍ كَالنَّارِ حَيْثُ ذُكِرَتْ", "LSSLLLSLSSSL", "tayy and khabl"),
    ("وَالْفَتْحُ أَصْلٌ وَلِوَرْشٍ قَلَّلَا", "LLSLLSSLLLSL", "prefix and article"),
    ("وَرْشٌ يَزِيدُ الْيَاءَ وَصْلًا إِنْ رَوَى", "LLSLLLSLLLSL", "whole feet"),
]

# Hemistichs that must not scan: (hemistich, its syllables)
NOT_RAJAZ = [
    ("بَدَأْتُ بِاسْمِ اللَّهِ نَظْمِي الْحَسَنْ", "SLSLLLSLLSL"),  # sari': last foot fa'ilun
    ("فِيمَا بِهِ الرَّاءُ كَالْقُرَى دُونَ مَيْنْ", "LLSLLSLSLLSL"),
    ("وَهَمْزَتَا كِلْمَتَيْنِ إِنْ تَلَاقَتَا", "SLSLLSLSLSLSL"),
    ("قَالْتْ لَهُ", "?"),  # two quiescent letters meet
]


class RajazScan(unittest.TestCase):
    def test_good_hemistichs_scan_with_their_syllables(self):
        for hemistich, syllables, shows in SCANS:
            with self.subTest(shows):
                reading = prosody.scan(hemistich)
                self.assertEqual(reading.syllables, syllables)
                self.assertTrue(reading.scans)
                self.assertEqual(len(reading.feet), 3)
                self.assertEqual(reading.licences, ())

    def test_bad_hemistichs_do_not_scan(self):
        for hemistich, syllables in NOT_RAJAZ:
            with self.subTest(hemistich):
                reading = prosody.scan(hemistich)
                self.assertFalse(reading.scans)
                self.assertEqual(reading.syllables, syllables)

    def test_tatweel_changes_nothing(self):
        plain = "وَاقْصُرْ لِإِسْرَائِيلَ وَالظَّمْآنِ"
        stretched = "وَاقْـصُرْ لِإِسْـرَائِـيلَ وَالـظَّـمْآنِ"
        self.assertEqual(prosody.scan(plain), prosody.scan(stretched))

    def test_a_licence_is_named(self):
        # The ha' of عنده between two moving letters must be read short here.
        reading = prosody.scan("عِنْدَهُ وَرْشٌ قَدْ رَوَى الْقُرْآنَا")
        self.assertTrue(reading.scans)
        self.assertEqual(reading.licences, ("ترك صلة هاء الضمير بين متحركين",))

    def test_feet_are_named(self):
        self.assertEqual(prosody.scan("جَعَلْتُ لِلْأَبْوَابِ نَظْمًا يُتْلَى").feet,
                         ("متفعلن", "مستفعلن", "مفعولن"))


if __name__ == "__main__":
    unittest.main()
