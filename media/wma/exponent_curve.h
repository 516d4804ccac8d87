// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The exponent curve exactly as the decoder rebuilds it from ten LSP values:
// for bin i, with x = 2 cos(pi i / 512) in single precision,
//   v = 1/4 (2 + x) prod_even (x - lsp)^2 + 1/4 (2 - x) prod_odd (x - lsp)^2,
// which is |A(e^jw)|^2 of the order-10 LPC polynomial, and the curve is
// v^(-1/4) through the decoder's table approximation (exponent table plus a
// 128-entry mantissa table with linear interpolation). The encoder quantises
// against these very values, so they are reproduced bit for bit.

#include <array>
#include <span>

#include "media/wma/tables.h"

namespace kestrava::media::wma {

inline constexpr int kCurveLength = 512;

class ExponentCurve {
public:
    ExponentCurve();

    // Fills `out` and returns its largest value.
    float build(const std::array<float, kLspCount>& lsp, std::span<float, kCurveLength> out) const;

    // |A|^2 at bin i (before the x^(-1/4)), for fitting.
    float powerAt(const std::array<float, kLspCount>& lsp, int bin) const;

    // The decoder's approximation of x^(-1/4) for x > 0.
    float inverseFourthRoot(float x) const;

    float cosine(int bin) const { return cos_[bin]; }

private:
    std::array<float, kCurveLength> cos_{};
    std::array<float, 256> exponentTable_{};
    std::array<float, 128> mantissaBase_{};
    std::array<float, 128> mantissaSlope_{};
};

}  // namespace kestrava::media::wma
