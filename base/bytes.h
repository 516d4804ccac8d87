// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Views of stored bytes and the one place where little-endian integers are
// taken apart: loads for the checked cursor (base/cursor.h), through which
// every reader takes its bytes, and stores for writers into a buffer they
// have sized.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrava {

using Bytes = std::span<const std::uint8_t>;

inline std::string_view asChars(Bytes b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}
inline Bytes asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Loads from bytes the caller has checked to be there: the cursor.
inline std::uint16_t loadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t loadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t loadU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(loadU32(p)) | (static_cast<std::uint64_t>(loadU32(p + 4)) << 32);
}

// Stores into a buffer the caller has sized.
inline void storeU16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void storeU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void storeU64(std::uint8_t* at, std::uint64_t v) {
    storeU32(at, static_cast<std::uint32_t>(v));
    storeU32(at + 4, static_cast<std::uint32_t>(v >> 32));
}

}  // namespace kestrava
