// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Helpers shared by the media tests: FILETIMEs from UTC, recordings of a given
// size and little-endian patching of written files.

#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "base/testing/stored_values.h"

namespace kestrava::media::test {

// 100-nanosecond ticks since 1601-01-01 UTC; `centis` is hundredths of a second.
constexpr std::uint64_t fileTime(int year, int month, int day, int hour, int minute, int second, int centis) {
    // Days since 1970-01-01 by the civil-from-days inverse.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = std::int64_t{era} * 146097 + doe - 719468;
    constexpr std::int64_t kDaysFrom1601To1970 = 134774;
    const std::int64_t seconds = (days + kDaysFrom1601To1970) * 86400 + hour * 3600 + minute * 60 + second;
    return static_cast<std::uint64_t>(seconds * 10'000'000 + std::int64_t{centis} * 100'000);
}
static_assert(fileTime(1970, 1, 1, 0, 0, 0, 0) == 116444736000000000ULL);

// D bytes of stand-in audio: a pattern that differs from block to block.
inline std::vector<std::uint8_t> audioBytes(std::size_t d, std::uint8_t seed = 1) {
    std::vector<std::uint8_t> out(d);
    for (std::size_t i = 0; i < d; ++i) out[i] = static_cast<std::uint8_t>(i * 7 + (i >> 6) * 13 + seed);
    return out;
}

inline std::uint32_t u32At(Bytes b, std::size_t at) { return storedU32(b, at).value(); }
inline void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// Sector n of a file with 512-byte sectors begins after the header.
constexpr std::size_t sectorAt(std::uint32_t n) { return 512 * (std::size_t{n} + 1); }

}  // namespace kestrava::media::test
