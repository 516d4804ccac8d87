// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The folding of texts and queries, as a table of cases, and the way back
// from folded units to the original text.

#include <gtest/gtest.h>

#include "search/folding.h"
#include "utf8.h"

namespace kestrava::search {
namespace {

using testing::utf8;

// Each case folds its text and compares the folded units; the third field only names the case in a
// failure message.
TEST(Folding, TableOfCases) {
    struct Case {
        std::u16string_view text, folded;
        const char* why;
    };
    // Ta marbuta folds to ه only when no Arabic letter follows it, marks skipped: in "الصَّلاةُ"
    // the damma is dropped and a blank follows, so it becomes ه, while in "ةب" the ba keeps it as
    // it is.
    const Case cases[] = {
        {u"بَدَلٌ", u"بدل", "vowels and tanwin"},
        {u"بِالْبَدَلِ", u"بالبدل", "kasra and sukun"},
        {u"مُدًّا", u"مدا", "shadda with tanwin"},
        {u"الْـهَمْزُ", u"الهمز", "tatweel"},
        {u"أَبْـدَلَهُ", u"ابدله", "alif with hamza above"},
        {u"إِنْ آمَنُوا", u"ان امنوا", "alif with hamza below, alif with madda"},
        {u"ٱلصَّلَوٰةِ", u"الصلوه", "alif wasla, dagger alif, ta marbuta at the end"},
        {u"عَلَىٰ مُوسَىٰ", u"علي موسي", "alif maqsura"},
        {u"الصَّلاةُ وَالزَّكَاةَ", u"الصلاه والزكاه", "ta marbuta before a blank, vowel between"},
        {u"\"الصلاة\"", u"\"الصلاه\"", "ta marbuta before punctuation"},
        {u"ةب", u"ةب", "ta marbuta before a letter is not at a word's end"},
        {u"سُئِلَ وَمُؤْمِنٌ وَشَيْءٌ", u"سئل ومؤمن وشيء", "hamza on ya, on waw and alone stay"},
        {u"ا\u0654", u"ا", "hamza above as a combining mark"},
        {u"ب\u200Fد\u200Dل", u"بدل", "direction mark and joiner"},
        {u"ـــ", u"", "tatweel only"},
        {u"٣ ۳ 3", u"3 3 3", "Arabic-Indic and Persian digits"},
        {u"Sample 2", u"sample 2", "ASCII letters"},
        {u"ی ک", u"ي ك", "Persian ya and kaf"},
        {u"قال  \t\u00A0 ورش", u"قال ورش", "a run of blanks"},
        {u"قال\nورش", u"قال\nورش", "line ends stay"},
    };
    // Both sides go through utf8 so that a mismatch prints readable text rather than UTF-16 code
    // units.
    for (const Case& c : cases) EXPECT_EQ(utf8(fold(c.text).text), utf8(c.folded)) << c.why;
}

TEST(Folding, QueriesLoseTheirBlanksAtTheEndsAndTheirLineEnds) {
    EXPECT_EQ(utf8(foldQuery(u"  أَبْدَلَهُ  وَرْشٌ ")), utf8(u"ابدله ورش"));
    EXPECT_EQ(utf8(foldQuery(u"قال\nورش")), utf8(u"قال ورش"));
    // The marks drop and the three blanks collapse to one space, which the trimming at the ends
    // then removes, leaving nothing.
    EXPECT_TRUE(foldQuery(u" َ ّ ").empty());
}

TEST(Folding, EveryFoldedUnitLeadsBackToItsLetterWithTheMarksAfterIt) {
    const std::u16string_view text = u"بِالْـبَدَلِ   وَ";
    const FoldedText f = fold(text);
    // Of the 17 original units, six marks, the tatweel and two of the three blanks drop, leaving
    // these 8 folded units.
    ASSERT_EQ(utf8(f.text), utf8(u"بالبدل و"));
    ASSERT_EQ(f.sources.size(), f.text.size());
    auto original = [&](std::size_t b, std::size_t e) {
        const SourceRange r = f.source(b, e);
        return utf8(text.substr(r.begin, r.end - r.begin));
    };
    EXPECT_EQ(original(0, 1), utf8(u"بِ"));
    EXPECT_EQ(original(2, 3), utf8(u"لْـ"));         // sukun and tatweel
    EXPECT_EQ(original(3, 6), utf8(u"بَدَلِ"));
    EXPECT_EQ(original(6, 7), utf8(u"   "));           // the run of blanks
    // The whole folded text leads back to the whole original, the last fatha included, since the
    // last unit's range runs on over it.
    EXPECT_EQ(original(0, f.text.size()), utf8(text));
}

}  // namespace
}  // namespace kestrava::search
