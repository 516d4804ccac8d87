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

struct Guid {
    std::array<std::uint8_t, 16> bytes{};
    friend bool operator==(const Guid&, const Guid&) = default;

    // Parses "{33AD4F3A-6699-11CF-B70C-00AA0060D393}" (braces optional).
    static std::optional<Guid> parse(std::string_view text);
    // The 16 bytes at the start of `stored`; nothing when it holds fewer.
    static std::optional<Guid> fromStored(Bytes stored);
    std::string toString() const;  // with braces, upper case
};

}  // namespace kestrava
