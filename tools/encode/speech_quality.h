// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Objective speech quality of a decoding against its source, both 8000 Hz:
// segmental SNR over 32 ms frames (each clamped to -10..35 dB) and the
// log-spectral distance of Hann-windowed 256-point spectra (over the whole
// band, and over 0 to 3600 Hz, below the highest bin WMA codes at this rate),
// all averaged
// over the frames where the source is above -50 dB of full scale. The
// decoding is first aligned to the source by the lag of highest correlation.

#include <cstdint>
#include <span>

namespace kestrava::tools {

struct SpeechQuality {
    double segmentalSnrDb = 0;
    double logSpectralDistanceDb = 0;
    double logSpectralDistanceBelow3600Db = 0;  // the same over 0 to 3600 Hz only
    int lag = 0;  // decoded sample k + lag matches source sample k
    int frames = 0;
};

SpeechQuality measureSpeechQuality(std::span<const std::int16_t> source, std::span<const std::int16_t> decoded,
                                   int maxLag);

}  // namespace kestrava::tools
