// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which lines of a chapter's core text are its verses: every line that holds
// more than spaces and tabs, verse n being the n-th such line in reading
// order. The content compiler numbers the timed verses by this rule and the
// book model takes the verses from the pane by it.

#include <cstddef>
#include <string_view>
#include <vector>

namespace kestrava {

template <class Char>
bool isVerseLine(std::basic_string_view<Char> line) {
    for (Char c : line)
        if (c != Char(' ') && c != Char('\t') && c != Char('\r')) return true;
    return false;
}

// The text's lines (split at LF), each with its 0-based line number.
template <class Char>
struct NumberedLine {
    std::size_t number;
    std::basic_string_view<Char> text;
};

// The verse lines of `text` (LF line ends) with their line numbers, in order.
template <class Char>
std::vector<NumberedLine<Char>> verseLines(std::basic_string_view<Char> text) {
    std::vector<NumberedLine<Char>> verses;
    std::size_t number = 0;
    for (std::size_t start = 0; start <= text.size(); ++number) {
        std::size_t end = text.find(Char('\n'), start);
        if (end == std::basic_string_view<Char>::npos) end = text.size();
        const auto line = text.substr(start, end - start);
        if (isVerseLine(line)) verses.push_back({number, line});
        start = end + 1;
    }
    return verses;
}

}  // namespace kestrava
