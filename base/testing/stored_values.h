// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// For tests that check what a writer stored: the little-endian value at an
// offset, or nothing when it would reach past the end. Readers take their
// bytes through the checked cursor instead.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/cursor.h"

namespace kestrava {

inline constexpr std::string_view kStoredValueRule = "stored-value";

inline std::optional<std::uint16_t> storedU16(Bytes b, std::size_t at) {
    Cursor in(b);
    in.seek(at, kStoredValueRule);
    const std::uint16_t v = in.u16(kStoredValueRule);
    return in ? std::optional(v) : std::nullopt;
}
inline std::optional<std::uint32_t> storedU32(Bytes b, std::size_t at) {
    Cursor in(b);
    in.seek(at, kStoredValueRule);
    const std::uint32_t v = in.u32(kStoredValueRule);
    return in ? std::optional(v) : std::nullopt;
}
inline std::optional<std::uint64_t> storedU64(Bytes b, std::size_t at) {
    Cursor in(b);
    in.seek(at, kStoredValueRule);
    const std::uint64_t v = in.u64(kStoredValueRule);
    return in ? std::optional(v) : std::nullopt;
}

}  // namespace kestrava
