// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The transform, the decoder's exponent curve and the LSP fit that feeds it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "media/wma/exponent_curve.h"
#include "media/wma/lsp_fit.h"
#include "media/wma/mdct.h"

namespace kestrava::media::wma {
namespace {

TEST(WmaMdct, MatchesTheDefiningSum) {
    // The fixed seed keeps the random input the same on every run.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-1000, 1000);
    std::array<float, kMdctInput> input;
    for (float& v : input) v = value(random);
    const Mdct mdct;
    std::array<float, kMdctOutput> fast;
    mdct.forward(input, fast);
    // The chosen bins cover both ends of the spectrum and the two middle bins.
    for (int k : {0, 1, 77, 255, 256, 400, 511}) {
        double sum = 0;
        for (int n = 0; n < kMdctInput; ++n)
            sum += input[n] * std::sin(std::numbers::pi * (n + 0.5) / kMdctInput) *
                   std::cos(std::numbers::pi / 512 * (n + 0.5 + 256) * (k + 0.5));
        // The tolerance is 1e-4 relative to the input range (1000) times 512, which allows for
        // rounding in float arithmetic.
        EXPECT_NEAR(fast[k], sum, 1e-4 * 1000 * 512) << k;
    }
}

TEST(WmaExponentCurve, TableApproximationFollowsTheInverseFourthRoot) {
    const ExponentCurve curve;
    // x grows by a factor of 1.37 per step across sixteen decades. Each result must be within a
    // relative error of 3e-5.
    for (double x = 1e-8; x < 1e8; x *= 1.37) {
        const double exact = std::pow(x, -0.25);
        EXPECT_NEAR(curve.inverseFourthRoot(static_cast<float>(x)), exact, exact * 3e-5) << x;
    }
}

TEST(WmaExponentCurve, FlatLspValuesGiveAFlatCurve) {
    // 2 cos(k pi / 11) are the line spectral frequencies of A(z) = 1.
    std::array<float, kLspCount> lsp;
    // The index runs k + 1 over 11 because ten values split the unit circle into eleven gaps.
    for (int k = 0; k < kLspCount; ++k) lsp[k] = static_cast<float>(2 * std::cos((k + 1) * std::numbers::pi / 11));
    const ExponentCurve curve;
    std::array<float, kCurveLength> out;
    const float largest = curve.build(lsp, out);
    // Each value is divided by the maximum that build returns, so only the curve's shape is
    // checked, on every 37th bin.
    for (int i = 1; i < kCurveLength; i += 37) EXPECT_NEAR(out[i] / largest, 1.0, 1e-3) << i;
}

TEST(WmaLspFit, RecoversTheCurveOfKnownCodes) {
    // Descending, interlaced codebook entries: a stable LPC filter.
    const std::array<std::uint8_t, kLspCount> cases[] = {
        {3, 8, 8, 8, 8, 5, 4, 1, 4, 2},
        {1, 4, 10, 8, 12, 9, 8, 1, 6, 6},
    };
    const ExponentCurve curve;
    const LspFitter fitter;
    for (const auto& codes : cases) {
        std::array<float, kLspCount> lsp;
        for (int i = 0; i < kLspCount; ++i) lsp[i] = kLspCodebook[i][codes[i]];
        // The case must give a descending sequence before the fitter is judged on it.
        for (int i = 1; i < kLspCount; ++i) ASSERT_LT(lsp[i], lsp[i - 1]) << "case not descending at " << i;
        std::array<float, kCurveLength> target, wanted, got;
        // The target is the reciprocal of the power at each bin for the known LSP values, so the
        // fitter should recover them.
        for (int i = 0; i < kCurveLength; ++i) target[i] = 1.0f / curve.powerAt(lsp, i);
        const LspCodes fitted = fitter.fit(target);
        const float wantedMax = curve.build(lsp, wanted);
        const float gotMax = curve.build(fitted.values, got);
        for (int i = 0; i < kCurveLength; i += 8)
            EXPECT_NEAR(20 * std::log10((got[i] / gotMax) / (wanted[i] / wantedMax)), 0.0, 1.5) << "bin " << i;
    }
}

}  // namespace
}  // namespace kestrava::media::wma
