// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A commentary's quotations of the verses: whole lines holding one verse,
// whatever brackets and blanks surround its words; nothing less.
#include <gtest/gtest.h>

#include "screens/verse_quotes.h"

namespace kestrava::screens {
namespace {

TEST(VerseQuotes, AreTheLinesThatHoldOneWholeVerse) {
    const QStringList verses = {QStringLiteral("وَبَيْنَ سُورَتَيْنِ صِلَا   أَوِ اسْكُتَنْ"),
                                QStringLiteral("وَفِي ابْتِدَا السُّورَةِ\tسِوَى بَرَاءَةٍ")};
    const QString commentary = QStringLiteral(
        "(وَبَيْنَ سُورَتَيْنِ صِلَا      أَوِ اسْكُتَنْ\n"  // 0: the first, bracketed, other blanks
        "وَفِي ابْتِدَا السُّورَةِ  سِوَى بَرَاءَةٍ)\n"      // 1: the second, closing the bracket
        "قوله وَبَيْنَ سُورَتَيْنِ صِلَا أَوِ اسْكُتَنْ\n"   // 2: a verse inside prose
        "وَبَيْنَ سُورَتَيْنِ صِلَا\n"                       // 3: a half only
        "\n"
        "وَبَيْنَ سُورَتَيْنِ صِلَا أَوِ اسْكُتَنْ");        // 5: again, as the last line
    const std::vector<VerseQuote> quotes = verseQuotes(verses, commentary);
    ASSERT_EQ(quotes.size(), 3u);
    const std::pair<int, std::size_t> expected[] = {{0, 0}, {1, 1}, {5, 0}};
    for (std::size_t i = 0; i < quotes.size(); ++i) {
        EXPECT_EQ(quotes[i].line, expected[i].first) << i;
        EXPECT_EQ(quotes[i].verse, expected[i].second) << i;
    }
    EXPECT_TRUE(verseQuotes({}, commentary).empty());
    EXPECT_TRUE(verseQuotes({QStringLiteral("  ")}, QStringLiteral("\n  \n")).empty());  // no blank verse quoted
}

}  // namespace
}  // namespace kestrava::screens
