// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a window description. The parser may report errors, each at a
// line of the text (or just past its last, for what is missing at the end);
// a description parses into a window exactly when it has no errors.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/compiler/description.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = kestrava::content::parseDescription(text, "fuzz.window");
    if (parsed.window.has_value() == !parsed.errors.empty()) std::abort();
    const auto lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const auto& e : parsed.errors) {
        if (e.where.line < 1 || e.where.line > lines + 1 || e.where.column < 1) std::abort();
        if (e.message.empty()) std::abort();
    }
    return 0;
}
