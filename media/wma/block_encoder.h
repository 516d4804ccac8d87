// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Encodes one 64-byte block: the MDCT frame of 1024 samples centred on the
// block's 512, its exponent curve as ten LSP codes, a total gain, and the
// run-level coded coefficients quantised against the curve the decoder will
// rebuild. The gain is the smallest (finest) one whose block fits 512 bits;
// the rounding's dead zone then spends the bits that are left over.

#include <array>
#include <cstdint>
#include <span>

#include "media/wma/exponent_curve.h"
#include "media/wma/lsp_fit.h"
#include "media/wma/mdct.h"
#include "media/wma/run_level_coder.h"

namespace kestrava::media::wma {

inline constexpr int kBlockBytes = 64;
inline constexpr int kBlockBits = kBlockBytes * 8;
inline constexpr int kMaxGain = 400;  // far past what 16-bit audio needs

// What the block holds, for tests and tuning.
struct BlockReport {
    bool coded = false;
    int totalGain = 0;
    int bits = 0;  // bits used before the padding
    int nonZero = 0;
};

class BlockEncoder {
public:
    BlockEncoder();

    // `frame` is the 1024 samples (16-bit scale) that the block's MDCT covers.
    std::array<std::uint8_t, kBlockBytes> encode(std::span<const float, kMdctInput> frame,
                                                 BlockReport* report = nullptr) const;

private:
    struct Quantised;
    struct Shaped;
    // Quantises at this gain with this dead zone; true if the block fits.
    bool quantise(int gain, float deadZone, const Shaped& shaped, Quantised& q) const;
    // Whether a block whose largest value is `peak` times its curve needs no
    // level past the escape's reach at this gain.
    bool levelsFit(int gain, float peak, float curveMax) const;
    // The smallest dead zone with which the block fits at this gain.
    bool fillBudget(int gain, const Shaped& shaped, Quantised& q) const;

    Mdct mdct_;
    ExponentCurve curve_;
    LspFitter fitter_;
    RunLevelCoder coder_;
    std::array<double, kMaxGain + 1> gainScale_{};  // 10^(gain / 20)
};

// Bits of the total gain: 7-bit chunks, continued while a chunk is 127.
int totalGainBits(int gain);
// Bits of an escaped level at this total gain.
int escapeLevelBits(int gain);

}  // namespace kestrava::media::wma
