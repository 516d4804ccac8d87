// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The line shown for a match: trimmed, blanks shown narrow, cut around the
// match on long lines.

#include <gtest/gtest.h>

#include "search/snippet.h"
#include "utf8.h"

namespace kestrava::search {
namespace {

using testing::utf8;

std::string marked(const Snippet& s) {
    return utf8(s.text.substr(0, s.markBegin)) + "[" +
           utf8(s.text.substr(s.markBegin, s.markEnd - s.markBegin)) + "]" + utf8(s.text.substr(s.markEnd));
}

Snippet around(std::u16string_view text, std::u16string_view match, std::size_t width = 60) {
    const std::size_t at = text.find(match);
    return lineSnippet(text, at, at + match.size(), width);
}

TEST(Snippet, TheMatchsLineTrimmedWithItsGapsNarrowed) {
    const std::u16string_view text = u"أول سطر\n  قال  الشيخ                 ما قال\t\nآخر";
    EXPECT_EQ(marked(around(text, u"الشيخ")), utf8(u"قال [الشيخ]    ما قال"));
    EXPECT_EQ(marked(around(text, u"أول")), utf8(u"[أول] سطر"));
    EXPECT_EQ(marked(around(text, u"آخر")), utf8(u"[آخر]"));
    // A range that ends or starts inside a run of blanks takes the whole gap.
    EXPECT_EQ(marked(lineSnippet(u"قال     ورش", 0, 5, 60)), utf8(u"[قال    ]ورش"));
    EXPECT_EQ(marked(lineSnippet(u"قال     ورش", 4, 11, 60)), utf8(u"قال[    ورش]"));
}

TEST(Snippet, LongLinesAreCutAtWordsAroundTheMatch) {
    std::u16string line;
    for (int i = 0; i < 30; ++i) line += u"كلمة ";
    const std::u16string text = line + u"البدل " + line;
    const Snippet s = around(text, u"البدل", 40);
    const std::string m = marked(s);
    EXPECT_EQ(s.text.front(), u'\u2026');
    EXPECT_EQ(s.text.back(), u'\u2026');
    EXPECT_LE(s.text.size(), 44u);
    EXPECT_NE(m.find(utf8(u"كلمة [البدل] كلمة")), std::string::npos) << m;
    // Cut between words: no piece of a word next to the ellipses.
    EXPECT_EQ(s.text.substr(1, 4), u"كلمة");
    EXPECT_EQ(s.text.substr(s.text.size() - 5, 4), u"كلمة");

    const Snippet atStart = around(text, u"كلمة", 40);
    EXPECT_EQ(atStart.markBegin, 0u);
    EXPECT_EQ(atStart.text.back(), u'\u2026');
}

}  // namespace
}  // namespace kestrava::search
