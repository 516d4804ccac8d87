// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/wma/mdct.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace kestrava::media::wma {

namespace {
constexpr double kPi = std::numbers::pi;
}

Mdct::Mdct() {
    for (int n = 0; n < kMdctInput; ++n)
        window_[n] = static_cast<float>(std::sin(kPi * (n + 0.5) / kMdctInput));
    constexpr int m = kMdctOutput;
    for (int n = 0; n < kFftSize; ++n) {
        // These factors map the DCT-IV of length 512 onto the 256-point complex FFT and back.
        preTwiddle_[n] = std::polar(1.0f, static_cast<float>(-kPi * (4 * n + 1) / (4.0 * m)));
        postTwiddle_[n] = std::polar(1.0f, static_cast<float>(-kPi * n / m));
    }
    // Only half a turn of twiddles is needed: j * stride stays below kFftSize / 2.
    for (int n = 0; n < kFftSize / 2; ++n)
        fftTwiddle_[n] = std::polar(1.0f, static_cast<float>(-2.0 * kPi * n / kFftSize));
    // bits comes to 8 for the 256-point FFT.
    int bits = 0;
    while ((1 << bits) < kFftSize) ++bits;
    for (int n = 0; n < kFftSize; ++n) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            if (n & (1 << b)) r |= 1 << (bits - 1 - b);
        bitReversed_[n] = r;
    }
}

void Mdct::fft(std::array<std::complex<float>, kFftSize>& data) const {
    // Swapping only when n is below its reversal moves each pair once; swapping both ways would
    // undo it.
    for (int n = 0; n < kFftSize; ++n)
        if (n < bitReversed_[n]) std::swap(data[n], data[bitReversed_[n]]);
    // Radix-2 butterflies, with span doubling from 1 to 128. The stride picks evenly spaced
    // twiddles, e.g. half = 1 gives stride 128 and uses only twiddle 0.
    for (int half = 1; half < kFftSize; half *= 2) {
        const int stride = kFftSize / (2 * half);
        for (int start = 0; start < kFftSize; start += 2 * half) {
            for (int j = 0; j < half; ++j) {
                const std::complex<float> t = fftTwiddle_[j * stride] * data[start + j + half];
                data[start + j + half] = data[start + j] - t;
                data[start + j] += t;
            }
        }
    }
}

void Mdct::forward(std::span<const float, kMdctInput> input, std::span<float, kMdctOutput> out) const {
    // Fold the four quarters (a, b, c, d) into the DCT-IV input (-c_r - d, a - b_r).
    constexpr int q = kMdctInput / 4;
    std::array<float, kMdctOutput> folded;
    for (int i = 0; i < q; ++i) {
        // With q = 256, i = 0 gives c = 767, d = 768, a = 0 and b = 511. So folded[0] = -x[767]w -
        // x[768]w and folded[256] = x[0]w - x[511]w, both windowed.
        const int c = 2 * q + (q - 1 - i), d = 3 * q + i;
        const int a = i, b = q + (q - 1 - i);
        folded[i] = -input[c] * window_[c] - input[d] * window_[d];
        folded[q + i] = input[a] * window_[a] - input[b] * window_[b];
    }
    // DCT-IV of length 512 through a 256-point complex FFT.
    std::array<std::complex<float>, kFftSize> z;
    // Even folded values become real parts, and odd ones taken from the end become imaginary
    // parts.
    for (int n = 0; n < kFftSize; ++n)
        z[n] = std::complex<float>(folded[2 * n], folded[kMdctOutput - 1 - 2 * n]) * preTwiddle_[n];
    fft(z);
    for (int k = 0; k < kFftSize; ++k) {
        const std::complex<float> y = z[k] * postTwiddle_[k];
        // Real parts fill the even outputs; negated imaginary parts fill the odd outputs from the
        // end.
        out[2 * k] = y.real();
        out[kMdctOutput - 1 - 2 * k] = -y.imag();
    }
}

}  // namespace kestrava::media::wma
