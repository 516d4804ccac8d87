#include "media/wma/lsp_fit.h"

#include <cmath>
#include <numbers>
#include <vector>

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
    return quantise(lsp);
}

}  // namespace kestrava::media::wma
