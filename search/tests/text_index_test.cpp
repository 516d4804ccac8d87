// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Matches of queries in folded texts, mapped back to the originals.

#include <gtest/gtest.h>

#include <array>

#include "search/text_index.h"
#include "utf8.h"

namespace kestrava::search {
namespace {

using testing::utf8;

// Two verses of the book, fully vowelled, with tatweel and a wide gap between the hemistichs.
constexpr std::u16string_view kVerses =
    u"وَالْـهَمْزُ إِنْ يَأْتِ وَحِيدًا مُفْـرَدَا                  فَاسْمَعْ لِـوَرْشٍ فِـيهِ حُكْمًا قُـيِّدَا\n"
    u"فَـإِنْ يَـكُنْ سَـاكِنُهُ فَاءً فَـقَدْ                  أَبْـدَلَهُ وَرْشٌ بِـمَدٍّ مُـعْتَمَدْ\n";
constexpr std::u16string_view kCommentary = u"(وَالْبَدَلُ) هو مد البدل، ويقال له بِالْبَدَلِ كذلك.\n";

std::vector<std::string> matched(const TextIndex& index, std::span<const std::u16string_view> texts,
                                 std::u16string_view query) {
    std::vector<std::string> out;
    for (const TextHit& h : index.find(query)) out.push_back(utf8(texts[h.text].substr(h.begin, h.end - h.begin)));
    return out;
}

TEST(TextIndex, QueriesWithoutVowelsFindTheVowelledText) {
    const std::array<std::u16string_view, 2> texts = {kVerses, kCommentary};
    const TextIndex index(texts);
    struct Case {
        std::u16string_view query;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {u"ابدله ورش", {utf8(u"أَبْـدَلَهُ وَرْشٌ")}},                        // the whole verse's words, tanwin kept
        {u"فقد ابدله", {utf8(u"فَـقَدْ                  أَبْـدَلَهُ")}},      // across the gap between hemistichs
        {u"بدل", {utf8(u"بْـدَلَ"), utf8(u"بَدَلُ"), utf8(u"بدل"), utf8(u"بَدَلِ")}},  // a fragment, in reading order
        {u"أَبْدَلَهُ", {utf8(u"أَبْـدَلَهُ")}},                                 // a vowelled query too
        {u"مفردا فاسمع", {utf8(u"مُفْـرَدَا                  فَاسْمَعْ")}},
        {u"قيدا فان", {}},                                                     // never across a line end
        {u"ُ", {}},                                                            // folds to nothing
        {u"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(matched(index, texts, c.query), c.found) << utf8(c.query);
}

TEST(TextIndex, HitsNameTheirTextAndDoNotOverlap) {
    const std::array<std::u16string_view, 3> texts = {u"ببب", u"", u"بَبْ ب"};
    const TextIndex index(texts);
    EXPECT_EQ(index.find(u"بب"), (std::vector<TextHit>{{0, 0, 2}, {2, 0, 4}}));
    EXPECT_EQ(index.find(u"ب").size(), 6u);
}

}  // namespace
}  // namespace kestrava::search
