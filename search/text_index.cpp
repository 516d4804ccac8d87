// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/text_index.h"

namespace kestrava::search {

// Texts are folded once here, in the span's order, so a hit's text index names the caller's text;
// only the folded copies are kept.
TextIndex::TextIndex(std::span<const std::u16string_view> texts) {
    folded_.reserve(texts.size());
    for (std::u16string_view text : texts) folded_.push_back(fold(text));
}

void TextIndex::find(std::u16string_view query, std::vector<TextHit>& out) const {
    out.clear();
    const std::u16string needle = foldQuery(query);
    if (needle.empty()) return;
    for (std::size_t t = 0; t < folded_.size(); ++t) {
        const FoldedText& f = folded_[t];
        const std::u16string_view hay = f.text;
        // The next search starts after the whole match, so hits in one text never overlap: "بب" in
        // "ببب" gives only the hit at 0.
        for (std::size_t at = hay.find(needle); at != std::u16string_view::npos;
             at = hay.find(needle, at + needle.size())) {
            const SourceRange r = f.source(at, at + needle.size());
            out.push_back({t, r.begin, r.end});
        }
    }
}

std::vector<TextHit> TextIndex::find(std::u16string_view query) const {
    std::vector<TextHit> hits;
    find(query, hits);
    return hits;
}

}  // namespace kestrava::search
