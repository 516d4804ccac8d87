// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Texts folded once for searching, and the matches of a query in them,
// given as ranges of the original texts.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "search/folding.h"

namespace kestrava::search {

struct TextHit {
    std::size_t text = 0;     // index of the text in the order given
    std::uint32_t begin = 0;  // [begin, end) in the original text's UTF-16 units
    std::uint32_t end = 0;
    friend bool operator==(const TextHit&, const TextHit&) = default;
};

class TextIndex {
public:
    // Folds every text; the originals are not kept.
    explicit TextIndex(std::span<const std::u16string_view> texts);

    std::size_t size() const { return folded_.size(); }

    // Every match of the folded query, in reading order: text by text, and in
    // a text from its start. Matches do not overlap. A query that folds to
    // nothing matches nothing. `out` is cleared first.
    void find(std::u16string_view query, std::vector<TextHit>& out) const;
    std::vector<TextHit> find(std::u16string_view query) const;

private:
    std::vector<FoldedText> folded_;
};

}  // namespace kestrava::search
