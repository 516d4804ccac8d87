// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Fits the decoder's LSP-coded exponent curve to a target power shape:
// autocorrelation of the target, order-10 LPC by Levinson-Durbin, the line
// spectral frequencies of the LPC polynomial (the zeros of its symmetric and
// antisymmetric parts on the unit circle), then for each of the ten values
// the nearest entry of its codebook, then one pass of coordinate search
// over every entry (the rows are not monotonic) against the target's shape.

#include <array>
#include <cstdint>
#include <span>

#include "media/wma/exponent_curve.h"
#include "media/wma/tables.h"

namespace kestrava::media::wma {

struct LspCodes {
    std::array<std::uint8_t, kLspCount> index{};
    std::array<float, kLspCount> values{};  // the codebook entries the indices name
};

class LspFitter {
public:
    LspFitter();

    // `targetPower` is the wanted 1/|A|^2 shape over the 512 bins (any scale,
    // every value positive). Bin i stands for the frequency pi i / 512.
    LspCodes fit(std::span<const float, kCurveLength> targetPower) const;

    // LSP values 2 cos(w), highest first, of the LPC polynomial
    // 1 + a[1] z^-1 + ... + a[10] z^-10; false if its zeros do not interlace.
    bool lpcToLsp(const std::array<double, kLspCount + 1>& a, std::array<float, kLspCount>& lsp) const;

    static LspCodes quantise(const std::array<float, kLspCount>& lsp);

private:
    LspCodes refine(LspCodes codes, std::span<const float, kCurveLength> targetPower) const;

    ExponentCurve curve_;
    static constexpr int kGrid = 512;
    std::array<std::array<float, kCurveLength>, kLspCount + 1> autocorrelationCos_{};
    // cos and sin of (5.5 - i) w on the search grid, for the two half-polynomials.
    std::array<std::array<float, kLspCount + 1>, kGrid + 1> symmetricGrid_{};
    std::array<std::array<float, kLspCount + 1>, kGrid + 1> antisymmetricGrid_{};
};

}  // namespace kestrava::media::wma
