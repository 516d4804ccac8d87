// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/snippet.h"

#include <algorithm>

#include "search/folding.h"

namespace kestrava::search {

namespace {

constexpr char16_t kEllipsis = 0x2026;
// A run of this many blanks or more is the gap between two hemistichs.
constexpr std::size_t kHemistichGap = 3;
constexpr std::u16string_view kGapShown = u"    ";
// How far a cut may move to reach a word boundary.
constexpr std::size_t kWordReach = 12;

}  // namespace

Snippet lineSnippet(std::u16string_view text, std::size_t begin, std::size_t end, std::size_t width) {
    begin = std::min(begin, text.size());
    end = std::clamp(end, begin, text.size());
    const std::size_t lineBreak = begin == 0 ? std::u16string_view::npos : text.rfind(u'\n', begin - 1);
    std::size_t lineStart = lineBreak == std::u16string_view::npos ? 0 : lineBreak + 1;
    std::size_t lineEnd = text.find(u'\n', begin);
    if (lineEnd == std::u16string_view::npos) lineEnd = text.size();
    end = std::min(end, lineEnd);
    while (lineStart < begin && isBlank(text[lineStart])) ++lineStart;
    while (lineEnd > end && isBlank(text[lineEnd - 1])) --lineEnd;

    // The window around the match, then moved to word boundaries.
    std::size_t from = lineStart, to = lineEnd;
    if (to - from > width) {
        const std::size_t room = width > end - begin ? width - (end - begin) : 0;
        from = std::max(lineStart, begin > room / 2 ? begin - room / 2 : 0);
        to = std::min(lineEnd, std::max(end, from + width));
        if (to == lineEnd) from = std::max(lineStart, to > width ? to - width : 0);
        from = std::min(from, begin);
        for (std::size_t i = from; i < begin && i < from + kWordReach; ++i)
            if (isBlank(text[i])) {
                from = i;
                break;
            }
        for (std::size_t i = to; i > end && i + kWordReach > to; --i)
            if (isBlank(text[i - 1])) {
                to = i - 1;
                break;
            }
        while (from < begin && isBlank(text[from])) ++from;
        while (to > end && isBlank(text[to - 1])) --to;
    }

    Snippet s;
    if (from > lineStart) s.text.push_back(kEllipsis);
    for (std::size_t i = from; i < to;) {
        if (i == begin) s.markBegin = s.text.size();
        if (i == end) s.markEnd = s.text.size();
        if (!isBlank(text[i])) {
            s.text.push_back(text[i++]);
            continue;
        }
        std::size_t run = i;
        while (run < to && isBlank(text[run])) ++run;
        s.text.append(run - i >= kHemistichGap ? kGapShown : u" ");
        // A match starting or ending inside the run takes the whole gap.
        if (begin > i && begin < run) s.markBegin = s.text.size() - (run - i >= kHemistichGap ? kGapShown.size() : 1);
        if (end > i && end < run) s.markEnd = s.text.size();
        i = run;
    }
    if (end == to) s.markEnd = s.text.size();
    if (begin == to) s.markBegin = s.text.size();
    if (to < lineEnd) s.text.push_back(kEllipsis);
    return s;
}

}  // namespace kestrava::search
