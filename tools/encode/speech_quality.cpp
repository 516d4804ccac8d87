// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/encode/speech_quality.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kestrava::tools {

namespace {

// 256 samples are 32 ms at 8000 Hz.
constexpr int kFrame = 256;
// The bins run from DC to the Nyquist frequency: 129 of them for a real signal.
constexpr int kBins = kFrame / 2 + 1;
// 3600 * 256 / 8000 is 115.2, truncated to 115. Adding one counts bins 0 to 115, the last of them
// at 3593.75 Hz.
constexpr int kBinsBelow3600 = 3600 * kFrame / 8000 + 1;
constexpr double kSilenceDbfs = -50;
// The floor keeps the logarithm finite where a bin has no power in either signal.
constexpr double kSpectralFloor = 1e-10;  // per-bin power floor, full scale = 1

// Indices past either end read as silence, so a shifted decoding is padded with zeros.
double sampleAt(std::span<const std::int16_t> s, std::ptrdiff_t i) {
    return (i >= 0 && i < static_cast<std::ptrdiff_t>(s.size())) ? s[static_cast<std::size_t>(i)] / 32768.0 : 0.0;
}

// Each lag from -maxLag to maxLag is scored over every second source sample. The score xy/sqrt(yy)
// leaves out the source's energy, which is the same for every lag and so cannot change the
// ranking. The start at -2 is below any score, including the -1 of a silent decoding, so some lag
// is always chosen. On equal scores the earliest, most negative lag stays.
int bestLag(std::span<const std::int16_t> source, std::span<const std::int16_t> decoded, int maxLag) {
    int best = 0;
    double bestCorrelation = -2;
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        double xy = 0, yy = 0;
        for (std::size_t k = 0; k < source.size(); k += 2) {
            const double y = sampleAt(decoded, static_cast<std::ptrdiff_t>(k) + lag);
            xy += source[k] / 32768.0 * y;
            yy += y * y;
        }
        const double c = yy > 0 ? xy / std::sqrt(yy) : -1;
        if (c > bestCorrelation) {
            bestCorrelation = c;
            best = lag;
        }
    }
    return best;
}

}  // namespace

SpeechQuality measureSpeechQuality(std::span<const std::int16_t> source, std::span<const std::int16_t> decoded,
                                   int maxLag) {
    SpeechQuality q;
    q.lag = bestLag(source, decoded, maxLag);

    std::array<double, kFrame> window;
    // A Hann window sampled at half-sample offsets, so it is symmetric and never exactly zero at
    // its ends.
    for (int n = 0; n < kFrame; ++n) window[n] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (n + 0.5) / kFrame);
    // The DFT tables are built once per call and used for every frame of both signals.
    std::array<std::array<double, kFrame>, kBins> cosTable, sinTable;
    for (int k = 0; k < kBins; ++k)
        for (int n = 0; n < kFrame; ++n) {
            cosTable[k][n] = std::cos(2 * std::numbers::pi * k * n / kFrame);
            sinTable[k][n] = std::sin(2 * std::numbers::pi * k * n / kFrame);
        }
    auto spectrum = [&](const std::array<double, kFrame>& x, std::array<double, kBins>& power) {
        for (int k = 0; k < kBins; ++k) {
            double re = 0, im = 0;
            for (int n = 0; n < kFrame; ++n) {
                re += x[n] * window[n] * cosTable[k][n];
                im += x[n] * window[n] * sinTable[k][n];
            }
            power[k] = (re * re + im * im) / kFrame;
        }
    };

    // -50 dBFS expressed as a mean power per sample: 10^-5.
    const double silence = std::pow(10.0, kSilenceDbfs / 10);
    double snrSum = 0, lsdSum = 0, lsdLowSum = 0;
    // Only whole frames of the source are measured; a last partial frame is left out. The decoding
    // is read shifted by the lag.
    for (std::size_t start = 0; start + kFrame <= source.size(); start += kFrame) {
        std::array<double, kFrame> x, y;
        double signal = 0, noise = 0;
        for (int n = 0; n < kFrame; ++n) {
            const auto at = static_cast<std::ptrdiff_t>(start) + n;
            x[n] = sampleAt(source, at);
            y[n] = sampleAt(decoded, at + q.lag);
            signal += x[n] * x[n];
            noise += (x[n] - y[n]) * (x[n] - y[n]);
        }
        // Frames below the silence level count in none of the three averages.
        if (signal / kFrame < silence) continue;
        // A frame with no error at all takes the 35 dB cap.
        const double snr = noise > 0 ? 10 * std::log10(signal / noise) : 35.0;
        snrSum += std::clamp(snr, -10.0, 35.0);
        std::array<double, kBins> px, py;
        spectrum(x, px);
        spectrum(y, py);
        double d2 = 0, d2Low = 0;
        for (int k = 0; k < kBins; ++k) {
            const double d = 10 * std::log10((px[k] + kSpectralFloor) / (py[k] + kSpectralFloor));
            d2 += d * d;
            if (k < kBinsBelow3600) d2Low += d * d;
        }
        lsdSum += std::sqrt(d2 / kBins);
        lsdLowSum += std::sqrt(d2Low / kBinsBelow3600);
        ++q.frames;
    }
    // With no frame above the silence level, all three figures stay 0.
    if (q.frames) {
        q.segmentalSnrDb = snrSum / q.frames;
        q.logSpectralDistanceDb = lsdSum / q.frames;
        q.logSpectralDistanceBelow3600Db = lsdLowSum / q.frames;
    }
    return q;
}

}  // namespace kestrava::tools
