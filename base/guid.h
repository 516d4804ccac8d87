// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A GUID in its stored 16-byte form (Data1, Data2, Data3 little-endian, then 8 bytes).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace kestrava {

namespace guid_text {
// Text positions of the 16 bytes in "33AD4F3A-6699-11CF-B70C-00AA0060D393",
// listed in stored order: the first three groups are little-endian.
inline constexpr int kPosition[16] = {6, 4, 2, 0, 11, 9, 16, 14, 19, 21, 24, 26, 28, 30, 32, 34};
inline constexpr std::size_t kLength = 36;

constexpr std::optional<std::uint8_t> hexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}
}  // namespace guid_text

struct Guid {
    std::array<std::uint8_t, 16> bytes{};
    friend bool operator==(const Guid&, const Guid&) = default;

    // Parses "{33AD4F3A-6699-11CF-B70C-00AA0060D393}" (braces optional); a
    // constant expression for a constant text.
    static constexpr std::optional<Guid> parse(std::string_view text) {
        using namespace guid_text;
        if (text.size() == kLength + 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, kLength);
        if (text.size() != kLength) return std::nullopt;
        for (std::size_t dash : {8u, 13u, 18u, 23u})
            if (text[dash] != '-') return std::nullopt;
        Guid guid;
        for (int i = 0; i < 16; ++i) {
            const auto hi = hexDigit(text[kPosition[i]]), lo = hexDigit(text[kPosition[i] + 1]);
            if (!hi || !lo) return std::nullopt;
            guid.bytes[i] = static_cast<std::uint8_t>(*hi << 4 | *lo);
        }
        return guid;
    }
    // The 16 bytes at the start of `stored`; nothing when it holds fewer.
    static std::optional<Guid> fromStored(Bytes stored);
    std::string toString() const;  // with braces, upper case
};

}  // namespace kestrava
