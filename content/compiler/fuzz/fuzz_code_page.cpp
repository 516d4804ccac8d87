// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes through both conversions of code page 1256. As code page 1256
// they convert to UTF-8 and back to the same bytes (every byte of the code
// page is a character). As UTF-8 they convert, or fail at a byte inside the
// input with a line and column; what converts comes back as the same text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/compiler/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrava::content;
    const kestrava::Bytes bytes(data, size);
    const SourceLocation start{"fuzz.txt", 1, 1};

    const std::string utf8 = fromCp1256(bytes);
    const Cp1256Result back = toCp1256(utf8, start);
    if (back.error || back.bytes.size() != size || !std::equal(back.bytes.begin(), back.bytes.end(), data))
        std::abort();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Cp1256Result converted = toCp1256(text, start);
    if (converted.error) {
        if (converted.failedAt >= size || converted.error->where.line < 1 || converted.error->where.column < 1)
            std::abort();
        return 0;
    }
    if (fromCp1256(converted.bytes) != text) std::abort();
    return 0;
}
