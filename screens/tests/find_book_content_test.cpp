// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding words in the compiled book: its 28 panes are read from the program
// image, and a query without vowels finds a fully vowelled verse of it.

#include <gtest/gtest.h>

#include "content/program_book.h"
#include "screens/book_texts.h"
#include "screens/utf16_view.h"
#include "search/text_index.h"

namespace kestrava::screens {
namespace {

TEST(FindInTheCompiledBook, AQueryWithoutVowelsFindsTheVowelledVerseAndItsQuotation) {
    const std::vector<PaneText> texts = paneTexts(content::programBook());
    ASSERT_EQ(texts.size(), 28u);
    std::vector<std::u16string_view> views;
    for (const PaneText& t : texts) views.push_back(utf16View(t.text));
    const search::TextIndex index(views);

    // The second verse of the chapter on the single hamza, and the commentary quoting it.
    const auto hits = index.find(u"فقد ابدله ورش");
    ASSERT_EQ(hits.size(), 2u);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const PaneText& t = texts[hits[i].text];
        EXPECT_EQ(t.chapter, QStringLiteral("القول في الهمز المفرد"));
        EXPECT_EQ(t.pane, i == 0 ? QStringLiteral("المتن") : QStringLiteral("الشرح"));
        const QString found = t.text.mid(hits[i].begin, hits[i].end - hits[i].begin);
        EXPECT_TRUE(found.startsWith(QStringLiteral("فَـقَدْ"))) << found.toStdString();
        EXPECT_TRUE(found.endsWith(QStringLiteral("أَبْـدَلَهُ وَرْشٌ"))) << found.toStdString();
    }
}

}  // namespace
}  // namespace kestrava::screens
