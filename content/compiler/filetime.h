// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// FILETIME values (100-nanosecond ticks since 1601-01-01 UTC) written as
// "2005-07-15T01:18:52.65Z" in the window descriptions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrava::content {

// Accepts YYYY-MM-DDThh:mm:ss[.fffffff]Z, at most seven fraction digits.
std::optional<std::uint64_t> parseFiletime(std::string_view text);

// The shortest form that parses back to the same value (fraction without trailing zeros).
std::string formatFiletime(std::uint64_t ticks);

}  // namespace kestrava::content
