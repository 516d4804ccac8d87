// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any UTF-16 query and texts through folding, finding and the snippets of a
// list of matches. Every folded unit maps back to a range of its original
// text; every match lies inside its text, in reading order without overlap,
// and its original range folds to the folded query itself; every snippet
// marks a range inside its own text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "find_input.h"
#include "search/folding.h"
#include "search/snippet.h"
#include "search/text_index.h"

namespace {

using namespace kestrava::search;

void checkFolding(std::u16string_view text) {
    const FoldedText folded = fold(text);
    if (folded.sources.size() != folded.text.size()) std::abort();
    std::uint32_t after = 0;
    for (const SourceRange& r : folded.sources) {
        if (r.begin < after || r.end <= r.begin || r.end > text.size()) std::abort();
        after = r.end;
    }
}

void checkQuery(std::u16string_view needle) {
    if (!needle.empty() && (needle.front() == u' ' || needle.back() == u' ')) std::abort();
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (needle[i] == u'\n' || (needle[i] == u' ' && i > 0 && needle[i - 1] == u' ')) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzzing::splitInput(data, size);
    std::vector<std::u16string_view> texts(input.texts.begin(), input.texts.end());
    for (std::u16string_view text : texts) checkFolding(text);
    const std::u16string needle = foldQuery(input.query);
    checkQuery(needle);

    const TextIndex index(texts);
    const std::vector<TextHit> hits = index.find(input.query);
    if (needle.empty() && !hits.empty()) std::abort();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const TextHit& hit = hits[i];
        if (hit.text >= texts.size() || hit.begin >= hit.end || hit.end > texts[hit.text].size()) std::abort();
        if (i > 0 && (hit.text < hits[i - 1].text || (hit.text == hits[i - 1].text && hit.begin < hits[i - 1].end)))
            std::abort();
        const std::u16string_view text = texts[hit.text];
        if (foldQuery(text.substr(hit.begin, hit.end - hit.begin)) != needle) std::abort();
        for (std::size_t width : {8u, 60u}) {
            const Snippet s = lineSnippet(text, hit.begin, hit.end, width);
            if (s.markBegin > s.markEnd || s.markEnd > s.text.size()) std::abort();
        }
    }
    // Snippets of ranges that are no match, out of order or past the end, are still whole.
    if (!texts.empty() && !input.query.empty()) {
        const std::u16string_view text = texts.front();
        const std::size_t a = input.query[0], b = input.query.back();
        const Snippet s = lineSnippet(text, a, b, input.query.size());
        if (s.markBegin > s.markEnd || s.markEnd > s.text.size()) std::abort();
    }
    return 0;
}
