#pragma once
// Views of stored bytes and bounds-checked little-endian reads.

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace kestrava {

using Bytes = std::span<const std::uint8_t>;

inline std::string_view asChars(Bytes b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// Little-endian reads that return nothing when the value would reach past the end.
inline std::optional<std::uint8_t> readU8(Bytes b, std::size_t at) {
    if (at >= b.size()) return std::nullopt;
    return b[at];
}
inline std::optional<std::uint16_t> readU16(Bytes b, std::size_t at) {
    if (at > b.size() || b.size() - at < 2) return std::nullopt;
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline std::optional<std::uint32_t> readU32(Bytes b, std::size_t at) {
    if (at > b.size() || b.size() - at < 4) return std::nullopt;
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::optional<std::uint64_t> readU64(Bytes b, std::size_t at) {
    auto lo = readU32(b, at);
    auto hi = readU32(b, at + 4);
    if (!lo || !hi || at + 4 < at) return std::nullopt;
    return static_cast<std::uint64_t>(*lo) | (static_cast<std::uint64_t>(*hi) << 32);
}

// Little-endian stores into a buffer the caller has sized.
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
