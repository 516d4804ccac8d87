// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/folding.h"

namespace kestrava::search {

namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kLineEnd = u'\n';

bool between(char16_t c, char16_t low, char16_t high) { return c >= low && c <= high; }

// Marks and controls that fold to nothing.
bool isDropped(char16_t c) {
    return between(c, 0x064B, 0x065F)      // tanwin, vowels, shadda, sukun, hamza and madda marks
           || c == 0x0670                  // dagger alif
           || c == 0x0640                  // tatweel
           || between(c, 0x06D6, 0x06DC)   // Quranic small high signs (combining)
           || between(c, 0x06DF, 0x06E8) || between(c, 0x06EA, 0x06ED)
           || between(c, 0x200B, 0x200F)   // zero-width space, joiners, direction marks
           || between(c, 0x202A, 0x202E) || between(c, 0x2066, 0x2069) || c == 0x061C || c == 0xFEFF;
}

bool isLineEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

bool isArabicLetter(char16_t c) {
    return between(c, 0x0620, 0x064A) || between(c, 0x066E, 0x066F) || between(c, 0x0671, 0x06D3) ||
           c == 0x06D5 || between(c, 0x06EE, 0x06EF) || between(c, 0x06FA, 0x06FC) || c == 0x06FF;
}

// Ta marbuta is folded only at a word's end: when no letter follows it,
// marks aside.
bool endsWord(std::u16string_view text, std::size_t at) {
    std::size_t next = at + 1;
    while (next < text.size() && isDropped(text[next])) ++next;
    return next == text.size() || !isArabicLetter(text[next]);
}

char16_t foldUnit(std::u16string_view text, std::size_t at) {
    const char16_t c = text[at];
    switch (c) {
        case 0x0622: case 0x0623: case 0x0625: case 0x0671: return 0x0627;  // آ أ إ ٱ -> ا
        case 0x0649: case 0x06CC: return 0x064A;                             // ى ی -> ي
        case 0x06A9: return 0x0643;                                          // ک -> ك
        case 0x0629: return endsWord(text, at) ? char16_t{0x0647} : c;       // ة -> ه
        default: break;
    }
    if (between(c, 0x0660, 0x0669)) return static_cast<char16_t>(u'0' + (c - 0x0660));
    if (between(c, 0x06F0, 0x06F9)) return static_cast<char16_t>(u'0' + (c - 0x06F0));
    if (between(c, u'A', u'Z')) return static_cast<char16_t>(c - u'A' + u'a');
    return c;
}

}  // namespace

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0x00A0 || between(c, 0x2000, 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

FoldedText fold(std::u16string_view text) {
    FoldedText out;
    out.text.reserve(text.size());
    out.sources.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const auto here = static_cast<std::uint32_t>(i);
        if (isDropped(c) || (isBlank(c) && !out.text.empty() && out.text.back() == kSpace)) {
            // Belongs to the unit before it: a mark to its letter, a blank to its run.
            if (!out.sources.empty()) out.sources.back().end = here + 1;
            continue;
        }
        const char16_t folded = isBlank(c) ? kSpace : isLineEnd(c) ? kLineEnd : foldUnit(text, i);
        out.text.push_back(folded);
        out.sources.push_back({here, here + 1});
    }
    return out;
}

std::u16string foldQuery(std::u16string_view query) {
    std::u16string folded = fold(query).text;
    // A query is one line: what would end a line separates words.
    std::u16string out;
    for (char16_t c : folded) {
        if (c == kLineEnd) c = kSpace;
        if (c == kSpace && (out.empty() || out.back() == kSpace)) continue;
        out.push_back(c);
    }
    if (!out.empty() && out.back() == kSpace) out.pop_back();
    return out;
}

}  // namespace kestrava::search
