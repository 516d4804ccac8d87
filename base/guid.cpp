// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/guid.h"

#include <algorithm>

namespace kestrava {
namespace {

std::optional<std::uint8_t> hexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

// Text positions of the 16 bytes in "33AD4F3A-6699-11CF-B70C-00AA0060D393",
// listed in stored order: the first three groups are little-endian.
constexpr int kTextPosition[16] = {6, 4, 2, 0, 11, 9, 16, 14, 19, 21, 24, 26, 28, 30, 32, 34};
constexpr std::size_t kTextLength = 36;

}  // namespace

std::optional<Guid> Guid::parse(std::string_view text) {
    if (text.size() == kTextLength + 2 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, kTextLength);
    }
    if (text.size() != kTextLength) return std::nullopt;
    for (std::size_t dash : {8u, 13u, 18u, 23u}) {
        if (text[dash] != '-') return std::nullopt;
    }
    Guid guid;
    for (int i = 0; i < 16; ++i) {
        auto hi = hexDigit(text[kTextPosition[i]]);
        auto lo = hexDigit(text[kTextPosition[i] + 1]);
        if (!hi || !lo) return std::nullopt;
        guid.bytes[i] = static_cast<std::uint8_t>(*hi << 4 | *lo);
    }
    return guid;
}

std::optional<Guid> Guid::fromStored(Bytes stored) {
    Guid guid;
    if (stored.size() < guid.bytes.size()) return std::nullopt;
    std::copy_n(stored.begin(), guid.bytes.size(), guid.bytes.begin());
    return guid;
}

std::string Guid::toString() const {
    std::string text(kTextLength, '-');
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        text[kTextPosition[i]] = kDigits[bytes[i] >> 4];
        text[kTextPosition[i] + 1] = kDigits[bytes[i] & 0x0F];
    }
    return "{" + text + "}";
}

}  // namespace kestrava
