// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Conversion between UTF-8 sources and the Arabic Windows code page 1256 that
// the window description streams store.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/compiler/diagnostic.h"
#include "base/bytes.h"

namespace kestrava::content {

struct Cp1256Result {
    std::vector<std::uint8_t> bytes;
    std::optional<Diagnostic> error;
    std::size_t failedAt = 0;  // byte offset in the input of the character in error
};

// Converts `utf8` to code page 1256. `start` is the location of utf8[0]; the
// error of a character the code page cannot hold, or of invalid UTF-8, names
// its line and column (advanced over the text, a line feed starting a new line).
Cp1256Result toCp1256(std::string_view utf8, const SourceLocation& start);

// Converts code page 1256 bytes to UTF-8, byte for byte (line ends as they are).
std::string fromCp1256(Bytes cp1256);

}  // namespace kestrava::content
