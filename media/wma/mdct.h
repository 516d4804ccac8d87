// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Forward MDCT of 1024 windowed samples into 512 coefficients,
//   X[k] = sum_n x[n] w[n] cos(pi/512 (n + 1/2 + 256)(k + 1/2)),
// with the sine window w[n] = sin(pi (n + 1/2) / 1024) that the decoder
// applies on its side. Computed as a DCT-IV of the folded input through a
// 256-point complex FFT.

#include <array>
#include <complex>
#include <span>

namespace kestrava::media::wma {

inline constexpr int kMdctInput = 1024;
inline constexpr int kMdctOutput = 512;

class Mdct {
public:
    Mdct();

    // `input` is unwindowed; the window is applied here.
    void forward(std::span<const float, kMdctInput> input, std::span<float, kMdctOutput> out) const;

    float window(int n) const { return window_[n]; }

private:
    static constexpr int kFftSize = kMdctOutput / 2;
    void fft(std::array<std::complex<float>, kFftSize>& data) const;

    std::array<float, kMdctInput> window_{};
    std::array<std::complex<float>, kFftSize> preTwiddle_{};
    std::array<std::complex<float>, kFftSize> postTwiddle_{};
    std::array<std::complex<float>, kFftSize / 2> fftTwiddle_{};
    std::array<int, kFftSize> bitReversed_{};
};

}  // namespace kestrava::media::wma
