// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a chapter's core text and its verse timings: the bytes before
// the first NUL are the core text, those after it the timings file. Timings
// that are accepted give each of the core text's verse lines, in order, a
// time that ends after it starts and does not overlap the verse before;
// timings that are refused give nothing and one error at a line of the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/verse_lines.h"
#include "content/compiler/follow_along.h"

namespace {


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string_view core = input.substr(0, split);
    const std::string_view tsv = input.substr(std::min(split + 1, input.size()));

    std::vector<kestrava::content::Diagnostic> errors;
    const auto verses = kestrava::content::parseTimings(tsv, core, "fuzz.tsv", errors);
    if (!errors.empty()) {
        const auto lines = static_cast<int>(std::count(tsv.begin(), tsv.end(), '\n')) + 1;
        if (!verses.empty() || errors.size() != 1) std::abort();
        if (errors[0].where.line < 1 || errors[0].where.line > lines || errors[0].where.column < 1) std::abort();
        return 0;
    }
    std::vector<std::string_view> coreLines;
    for (std::string_view rest = core;;) {
        const std::size_t end = rest.find('\n');
        coreLines.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    std::size_t verseLines = 0;
    for (std::string_view line : coreLines) verseLines += kestrava::isVerseLine(line) ? 1 : 0;
    if (verses.size() != verseLines) std::abort();
    for (std::size_t i = 0; i < verses.size(); ++i) {
        const auto& v = verses[i];
        if (v.line >= coreLines.size() || !kestrava::isVerseLine(coreLines[v.line]) || v.endMs <= v.startMs) std::abort();
        if (i > 0 && (v.line <= verses[i - 1].line || v.startMs < verses[i - 1].endMs)) std::abort();
    }
    return 0;
}
