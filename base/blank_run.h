// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where a line of verse parts into its two halves: at its widest inner run of
// blanks (spaces and tabs). A run counts from two blanks, or from one tab, a
// tab counting a blank more than a space; a run at either end of the line is
// not inner; of runs as wide, the first.

#include <cstddef>
#include <optional>
#include <string_view>

namespace kestrava {

struct BlankRun {
    std::size_t begin = 0, end = 0;  // the blanks are [begin, end)
};

inline std::optional<BlankRun> widestInnerBlankRun(std::u16string_view line) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    std::optional<BlankRun> best;
    std::size_t bestWidth = 1;
    std::size_t i = 0;
    while (i < line.size() && blank(line[i])) ++i;
    while (i < line.size()) {
        if (!blank(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        bool tab = false;
        while (end < line.size() && blank(line[end])) tab |= line[end++] == u'\t';
        const std::size_t width = end - i + (tab ? 1 : 0);
        if (end < line.size() && width > bestWidth) {
            best = BlankRun{i, end};
            bestWidth = width;
        }
        i = end;
    }
    return best;
}

}  // namespace kestrava
