// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The piece of a text's line shown for a match in a list of matches.

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrava::search {

struct Snippet {
    std::u16string text;
    std::size_t markBegin = 0;  // the match, in `text`
    std::size_t markEnd = 0;
};

// The line of `text` that holds the match [begin, end), without the blanks
// at its ends. Each run of blanks shows as one space, and the long run between
// a verse's two hemistichs as a wider gap. A line longer than `width` units is
// cut around the match at word boundaries, with an ellipsis where it was cut.
Snippet lineSnippet(std::u16string_view text, std::size_t begin, std::size_t end, std::size_t width);

}  // namespace kestrava::search
