// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Constant tables of the WMA version 2 bitstream that this mode uses: the LSP
// codebooks of the exponent curve and the run-level code table for mono
// streams below 32000 samples per second.

#include <array>
#include <cstdint>

namespace kestrava::media::wma {

inline constexpr int kLspCount = 10;

// Codebook i holds 8 entries (3-bit index) for i = 0, 8, 9 and 16 entries
// (4-bit index) for i = 1..7. The rows are not monotonic.
extern const std::array<std::array<float, 16>, kLspCount> kLspCodebook;
constexpr int lspIndexBits(int i) { return (i == 0 || i >= 8) ? 3 : 4; }

// Run-level code table (the first of pair 2, which mono streams under
// 32000 Hz use): symbol 0 is the escape, symbol 1 the end of block,
// symbols from 2 on stand for (run, level) pairs, level 1 with runs 0.. first.
inline constexpr int kCoefSymbolCount = 476;
inline constexpr int kEscapeSymbol = 0;
inline constexpr int kEndOfBlockSymbol = 1;
extern const std::array<std::uint32_t, kCoefSymbolCount> kCoefCodes;
extern const std::array<std::uint8_t, kCoefSymbolCount> kCoefCodeLengths;
// How many runs (0, 1, ...) each level from 1 upwards has a symbol for.
inline constexpr int kCoefLevelCount = 70;
extern const std::array<std::uint16_t, kCoefLevelCount> kRunsPerLevel;

}  // namespace kestrava::media::wma
