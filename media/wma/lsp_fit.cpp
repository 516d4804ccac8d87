// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/wma/lsp_fit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kestrava::media::wma {

namespace {

constexpr double kPi = std::numbers::pi;
// Gaussian lag window (about 30 Hz of smoothing at 8000 Hz) and a touch of
// white noise keep the LPC fit well conditioned.
constexpr double kLagWindowOmega = 2 * kPi * 30.0 / 8000.0;
constexpr double kWhiteNoise = 1.0001;

// The LSP values of the flat curve (A = 1): 2 cos(k pi / 11).
std::array<float, kLspCount> flatLsp() {
    std::array<float, kLspCount> lsp{};
    for (int k = 0; k < kLspCount; ++k) lsp[k] = static_cast<float>(2 * std::cos((k + 1) * kPi / 11));
    return lsp;
}

// log2 to about 2e-4, from the exponent bits and a quartic on the mantissa.
float fastLog2(float v) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    const float exponent = static_cast<float>(static_cast<int>((bits >> 23) & 255) - 127);
    const float m = std::bit_cast<float>((bits & 0x7fffffu) | 0x3f800000u) - 1.0f;  // [0, 1)
    return exponent + m * (1.4385454f + m * (-0.6780715f + m * (0.3236105f - m * 0.0842732f)));
}

}  // namespace

LspFitter::LspFitter() {
    for (int m = 0; m <= kLspCount; ++m)
        for (int k = 0; k < kCurveLength; ++k)
            autocorrelationCos_[m][k] = static_cast<float>(std::cos(kPi * m * k / kCurveLength));
    for (int g = 0; g <= kGrid; ++g) {
        const double w = kPi * g / kGrid;
        for (int i = 0; i <= kLspCount; ++i) {
            symmetricGrid_[g][i] = static_cast<float>(std::cos((5.5 - i) * w));
            antisymmetricGrid_[g][i] = static_cast<float>(std::sin((5.5 - i) * w));
        }
    }
}

LspCodes LspFitter::quantise(const std::array<float, kLspCount>& lsp) {
    LspCodes codes;
    for (int i = 0; i < kLspCount; ++i) {
        const int entries = 1 << lspIndexBits(i);
        int best = 0;
        for (int j = 1; j < entries; ++j)
            if (std::fabs(kLspCodebook[i][j] - lsp[i]) < std::fabs(kLspCodebook[i][best] - lsp[i])) best = j;
        codes.index[i] = static_cast<std::uint8_t>(best);
        codes.values[i] = kLspCodebook[i][best];
    }
    return codes;
}

bool LspFitter::lpcToLsp(const std::array<double, kLspCount + 1>& a, std::array<float, kLspCount>& lsp) const {
    // On the unit circle A(e^jw) e^(j 5.5 w) has real part sum a_i cos((5.5 - i) w),
    // whose zeros are those of the symmetric polynomial, and imaginary part
    // sum a_i sin((5.5 - i) w), the antisymmetric one's. Their zeros in (0, pi)
    // interlace, the symmetric one's first.
    auto value = [&](const std::array<float, kLspCount + 1>& basis) {
        double s = 0;
        for (int i = 0; i <= kLspCount; ++i) s += a[i] * basis[i];
        return s;
    };
    std::array<double, kGrid + 1> sym, anti;
    for (int g = 0; g <= kGrid; ++g) {
        sym[g] = value(symmetricGrid_[g]);
        anti[g] = value(antisymmetricGrid_[g]);
    }
    // Sign changes between grid points, located by linear interpolation. The
    // antisymmetric part vanishes at w = 0 and the symmetric one at w = pi;
    // those zeros are not line spectral frequencies.
    auto zeros = [](const std::array<double, kGrid + 1>& f, int first, int last, std::array<double, 5>& w) {
        int n = 0;
        for (int g = first; g < last; ++g) {
            const double lo = f[g], hi = f[g + 1];
            if ((lo < 0 && hi >= 0) || (lo > 0 && hi <= 0)) {
                if (n == 5) return false;
                w[n++] = kPi * (g + lo / (lo - hi)) / kGrid;
            }
        }
        return n == 5;
    };
    std::array<double, 5> ws, wa;
    if (!zeros(sym, 0, kGrid - 1, ws) || !zeros(anti, 1, kGrid, wa)) return false;
    for (int k = 0; k < 5; ++k) {
        if (!(ws[k] < wa[k]) || (k + 1 < 5 && !(wa[k] < ws[k + 1]))) return false;
        lsp[2 * k] = static_cast<float>(2 * std::cos(ws[k]));
        lsp[2 * k + 1] = static_cast<float>(2 * std::cos(wa[k]));
    }
    return true;
}

LspCodes LspFitter::fit(std::span<const float, kCurveLength> targetPower) const {
    std::array<double, kLspCount + 1> r{};
    for (int m = 0; m <= kLspCount; ++m) {
        double s = 0;
        for (int k = 0; k < kCurveLength; ++k) s += static_cast<double>(targetPower[k]) * autocorrelationCos_[m][k];
        const double lag = kLagWindowOmega * m;
        r[m] = s * std::exp(-0.5 * lag * lag);
    }
    r[0] *= kWhiteNoise;
    if (!(r[0] > 0)) return quantise(flatLsp());

    // Levinson-Durbin recursion.
    std::array<double, kLspCount + 1> a{};
    a[0] = 1;
    double error = r[0];
    for (int i = 1; i <= kLspCount; ++i) {
        double acc = r[i];
        for (int j = 1; j < i; ++j) acc += a[j] * r[i - j];
        const double k = -acc / error;
        std::array<double, kLspCount + 1> next = a;
        for (int j = 1; j < i; ++j) next[j] = a[j] + k * a[i - j];
        next[i] = k;
        a = next;
        error *= 1 - k * k;
        if (!(error > 0)) return quantise(flatLsp());
    }
    std::array<float, kLspCount> lsp;
    if (!lpcToLsp(a, lsp)) return quantise(flatLsp());
    return refine(quantise(lsp), targetPower);
}

LspCodes LspFitter::refine(LspCodes codes, std::span<const float, kCurveLength> targetPower) const {
    // The error of a candidate: the spread of log2(1/|A|^2) - log2(target)
    // over a coarse grid of bins (its mean is a level the gain takes care of).
    // |A|^2 = 1/4 (2 + x) Q(x)^2 + 1/4 (2 - x) P(x)^2 with Q the product of
    // (x - value) over the even values and P over the odd ones.
    constexpr int kStride = 16;
    constexpr int kPoints = kCurveLength / kStride;
    std::array<float, kPoints> x, logTarget;
    for (int k = 0; k < kPoints; ++k) {
        x[k] = curve_.cosine(k * kStride);
        logTarget[k] = fastLog2(targetPower[k * kStride]);
    }
    auto products = [&](const std::array<float, kLspCount>& values, std::array<float, kPoints>& even,
                        std::array<float, kPoints>& odd, int skip) {
        for (int k = 0; k < kPoints; ++k) {
            float q = 1, p = 1;
            for (int j = 0; j < kLspCount; j += 2)
                if (j != skip) q *= x[k] - values[j];
            for (int j = 1; j < kLspCount; j += 2)
                if (j != skip) p *= x[k] - values[j];
            even[k] = q;
            odd[k] = p;
        }
    };
    auto spread = [&](const std::array<float, kPoints>& even, const std::array<float, kPoints>& odd, int i,
                      float value) {
        // Plain loops over fixed-size arrays, so that the compiler can vectorise them.
        std::array<float, kPoints> q = even, p = odd, d;
        auto& changed = (i % 2 == 0) ? q : p;
        for (int k = 0; k < kPoints; ++k) changed[k] *= x[k] - value;
        for (int k = 0; k < kPoints; ++k)
            d[k] = -fastLog2(std::max(0.25f * ((2 + x[k]) * q[k] * q[k] + (2 - x[k]) * p[k] * p[k]), 1e-30f)) -
                   logTarget[k];
        float sum = 0, sumSquares = 0;
        for (int k = 0; k < kPoints; ++k) {
            sum += d[k];
            sumSquares += d[k] * d[k];
        }
        return sumSquares - sum * sum / kPoints;
    };
    // One pass of coordinate search: each value in turn tries every entry of
    // its codebook with the others held.
    std::array<float, kPoints> even, odd;
    for (int i = 0; i < kLspCount; ++i) {
        products(codes.values, even, odd, i);
        float best = spread(even, odd, i, codes.values[i]);
        const int entries = 1 << lspIndexBits(i);
        for (int j = 0; j < entries; ++j) {
            if (j == codes.index[i]) continue;
            const float e = spread(even, odd, i, kLspCodebook[i][j]);
            if (e < best) {
                best = e;
                codes.values[i] = kLspCodebook[i][j];
                codes.index[i] = static_cast<std::uint8_t>(j);
            }
        }
    }
    return codes;
}

}  // namespace kestrava::media::wma
