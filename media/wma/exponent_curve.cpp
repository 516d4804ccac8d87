// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/wma/exponent_curve.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kestrava::media::wma {

namespace {
constexpr int kMantissaBits = 7;
}

ExponentCurve::ExponentCurve() {
    // Single-precision step, double-precision cosine, as the decoder does.
    const float step = static_cast<float>(std::numbers::pi / kCurveLength);
    for (int i = 0; i < kCurveLength; ++i)
        cos_[i] = static_cast<float>(2.0 * std::cos(static_cast<double>(step * static_cast<float>(i))));

    // Entry e is 2^(-(e - 126) / 4), indexed by the float's biased exponent. A positive x equals
    // 2^(e - 126) times a mantissa in [0.5, 1), so this covers the power-of-two part of x^(-1/4).
    for (int i = 0; i < 256; ++i) exponentTable_[i] = std::exp2f(static_cast<float>((i - 126) * -0.25));

    // Mantissa tables: value and slope of linear interpolation between the
    // fourth-root inverses of neighbouring mantissas in [0.5, 1).
    float next = 1.0f;
    // Walks the segments downward so `next` holds the value at each segment's upper end. It starts
    // at 1.0, the value for a mantissa of 1.
    for (int i = (1 << kMantissaBits) - 1; i >= 0; --i) {
        const int m = (1 << kMantissaBits) + i;
        float a = static_cast<float>(static_cast<float>(m) * (0.5 / (1 << kMantissaBits)));
        a = static_cast<float>(1.0 / std::sqrt(std::sqrt(static_cast<double>(a))));
        // With t in [1, 2), base + slope * t gives a at t = 1 and next at t = 2.
        mantissaBase_[i] = 2 * a - next;
        mantissaSlope_[i] = next - a;
        next = a;
    }
}

float ExponentCurve::inverseFourthRoot(float x) const {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t e = bits >> 23;
    // The top 7 mantissa bits pick the segment. The remaining 16 bits, given exponent 127, form t
    // in [1, 2).
    const std::uint32_t m = (bits >> (23 - kMantissaBits)) & ((1u << kMantissaBits) - 1);
    const float t = std::bit_cast<float>(((bits << kMantissaBits) & ((1u << 23) - 1)) | (127u << 23));
    // The mask drops the sign bit; the result holds only for x > 0.
    return exponentTable_[e & 255] * (mantissaBase_[m] + mantissaSlope_[m] * t);
}

float ExponentCurve::powerAt(const std::array<float, kLspCount>& lsp, int bin) const {
    float p = 0.5f, q = 0.5f;
    const float w = cos_[bin];
    // Even-indexed values go into q and odd ones into p. Starting each at 0.5 gives the 1/4 factor
    // once squared.
    for (int j = 1; j < kLspCount; j += 2) {
        q *= w - lsp[j - 1];
        p *= w - lsp[j];
    }
    p *= p * (2.0f - w);
    q *= q * (2.0f + w);
    return p + q;
}

float ExponentCurve::build(const std::array<float, kLspCount>& lsp, std::span<float, kCurveLength> out) const {
    float largest = 0;
    for (int i = 0; i < kCurveLength; ++i) {
        const float v = inverseFourthRoot(powerAt(lsp, i));
        // Starts from 0, which every positive value exceeds.
        if (v > largest) largest = v;
        out[i] = v;
    }
    return largest;
}

}  // namespace kestrava::media::wma
