// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Folding of Arabic text for searching: what a reader types without vowels
// meets the fully vowelled book. Works on UTF-16 code units, as the texts are
// held once decoded.
//
// - Dropped: the vowel and sukun marks, shadda, tanwin and the other combining
//   marks U+064B..U+065F, the dagger alif U+0670, the Quranic annotation marks
//   U+06D6..U+06ED, the tatweel U+0640, and the invisible direction and
//   joining controls a keyboard may put in.
// - Alif forms: أ إ آ ٱ fold to ا.  Ya forms: ى (and the Persian ی) fold to ي;
//   the Persian ک folds to ك.
// - Ta marbuta ة folds to ه at a word's end, where it is always written.
// - Arabic-Indic and Persian digits fold to ASCII digits; ASCII letters to lower case.
// - A run of blanks (spaces, tabs, no-break spaces) folds to one space. Line
//   ends stay, so that nothing matches across a line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava::search {

// Where a folded unit came from: [begin, end) in the original text. A unit's
// range runs on over the marks dropped after it, so that a match ending on a
// letter takes the letter's vowels along.
struct SourceRange {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
};

struct FoldedText {
    std::u16string text;
    std::vector<SourceRange> sources;  // one per unit of `text`

    // The original range of the folded units [begin, end); end > begin.
    SourceRange source(std::size_t begin, std::size_t end) const {
        return {sources[begin].begin, sources[end - 1].end};
    }
};

FoldedText fold(std::u16string_view text);

// A unit that folds into a run of blanks.
bool isBlank(char16_t c);

// The folded form of a query: folded, without blanks at either end.
std::u16string foldQuery(std::u16string_view query);

}  // namespace kestrava::search
