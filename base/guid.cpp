// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/guid.h"

#include <algorithm>

namespace kestrava {

// Fewer than 16 bytes yield nothing; any bytes past the sixteenth are ignored.
std::optional<Guid> Guid::fromStored(Bytes stored) {
    Guid guid;
    if (stored.size() < guid.bytes.size()) return std::nullopt;
    std::copy_n(stored.begin(), guid.bytes.size(), guid.bytes.begin());
    return guid;
}

std::string Guid::toString() const {
    // Dashes first, so the four separators need no writes; each byte then fills its two places,
    // high nibble first: stored byte 0 lands at 6 and 7.
    std::string text(guid_text::kLength, '-');
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        text[guid_text::kPosition[i]] = kDigits[bytes[i] >> 4];
        text[guid_text::kPosition[i] + 1] = kDigits[bytes[i] & 0x0F];
    }
    return "{" + text + "}";
}

}  // namespace kestrava
