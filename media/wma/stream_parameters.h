// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The codec parameters a WMA decoder derives from a stream's own values
// (sample rate, channels, bit rate and the encode options of the format
// extension), by the same rules, for WMA version 2 and the full-length block.
// The encoder checks at compile time that the recordings' stream (8000 Hz,
// mono, 8000 bit/s, options 0) gets the parameters it was written for.

#include <array>
#include <cstdint>

namespace kestrava::media::wma {

struct StreamParameters {
    bool useExponentVlc = false;          // encode option 0x1; else LSP-coded exponents
    bool useBitReservoir = false;         // encode option 0x2
    bool useVariableBlockLength = false;  // encode option 0x4
    int frameLengthBits = 0;
    int frameLength = 0;
    int byteOffsetBits = 0;
    bool useNoiseCoding = false;
    float highFrequency = 0;  // Hz above which noise coding may replace coefficients
    int highBandStart = 0;
    int coefficientsEnd = 0;  // bins from here on decode as zero
    int coefficientTable = 0;  // which pair of run-level tables: 0, 1 or 2
    int exponentBandCount = 0;
    std::array<int, 25> exponentBands{};
    int highBandCount = 0;
    std::array<int, 25> highBands{};
};

namespace detail {

// Band edges in Hz that the computed exponent bands follow.
inline constexpr std::array<int, 25> kCriticalFrequencies = {
    100,  200,  300,  400,  510,  630,  770,  920,  1080, 1270, 1480, 1720,  2000,
    2320, 2700, 3150, 3700, 4400, 5300, 6400, 7700, 9500, 12000, 15500, 24500,
};
// Fixed exponent bands of the full-length block at 22050, 32000 and 44100 Hz
// and above (first value: how many bands), by frame length bits minus 7.
inline constexpr std::array<std::array<std::uint8_t, 25>, 3> kBands22050 = {{
    {10, 4, 8, 4, 8, 8, 12, 20, 24, 24, 16},
    {14, 4, 8, 8, 4, 12, 12, 16, 24, 16, 20, 24, 32, 40, 36},
    {23, 4, 4, 4, 8, 4, 4, 8, 8, 8, 8, 8, 12, 12, 16, 16, 24, 24, 32, 44, 48, 60, 84, 72},
}};
inline constexpr std::array<std::array<std::uint8_t, 25>, 3> kBands32000 = {{
    {11, 4, 4, 8, 4, 4, 12, 16, 24, 20, 28, 4},
    {15, 4, 8, 4, 4, 8, 8, 16, 20, 12, 20, 20, 28, 40, 56, 8},
    {16, 8, 4, 8, 8, 12, 16, 20, 24, 40, 32, 32, 44, 56, 80, 112, 16},
}};
inline constexpr std::array<std::array<std::uint8_t, 25>, 3> kBands44100 = {{
    {12, 4, 4, 4, 4, 4, 8, 8, 8, 12, 16, 20, 36},
    {15, 4, 8, 4, 8, 8, 4, 8, 8, 12, 12, 12, 24, 28, 40, 76},
    {17, 4, 8, 8, 4, 12, 12, 8, 8, 24, 16, 20, 24, 32, 40, 60, 80, 152},
}};

constexpr int log2Floor(int v) {
    int bits = 0;
    while (v > 1) {
        v >>= 1;
        ++bits;
    }
    return bits;
}

}  // namespace detail

constexpr StreamParameters deriveStreamParameters(int sampleRate, int channels, int bitRate,
                                                  std::uint16_t encodeOptions) {
    StreamParameters p;
    p.useExponentVlc = encodeOptions & 0x1;
    p.useBitReservoir = encodeOptions & 0x2;
    p.useVariableBlockLength = encodeOptions & 0x4;

    p.frameLengthBits = sampleRate <= 16000 ? 9 : (sampleRate <= 22050 ? 10 : 11);
    p.frameLength = 1 << p.frameLengthBits;

    // Rates are first normalised to one of five classes.
    int rateClass = sampleRate;
    if (sampleRate >= 44100)
        rateClass = 44100;
    else if (sampleRate >= 22050)
        rateClass = 22050;
    else if (sampleRate >= 16000)
        rateClass = 16000;
    else if (sampleRate >= 11025)
        rateClass = 11025;
    else if (sampleRate >= 8000)
        rateClass = 8000;

    const float bps = static_cast<float>(bitRate) / static_cast<float>(channels * sampleRate);
    p.byteOffsetBits = detail::log2Floor(static_cast<int>(bps * p.frameLength / 8.0 + 0.5)) + 2;
    const float bps1 = channels == 2 ? static_cast<float>(bps * 1.6) : bps;

    p.useNoiseCoding = true;
    float highFrequency = static_cast<float>(sampleRate * 0.5);
    // Single-precision values scaled and compared in double precision, as the decoder does.
    auto scale = [&highFrequency](double factor) { highFrequency = static_cast<float>(highFrequency * factor); };
    if (rateClass == 44100) {
        if (bps1 >= 0.61)
            p.useNoiseCoding = false;
        else
            scale(0.4);
    } else if (rateClass == 22050) {
        if (bps1 >= 1.16)
            p.useNoiseCoding = false;
        else if (bps1 >= 0.72)
            scale(0.7);
        else
            scale(0.6);
    } else if (rateClass == 16000) {
        scale(bps > 0.5 ? 0.5 : 0.3);
    } else if (rateClass == 11025) {
        scale(0.7);
    } else if (rateClass == 8000) {
        if (bps <= 0.625)
            scale(0.5);
        else if (bps > 0.75)
            p.useNoiseCoding = false;
        else
            scale(0.65);
    } else {
        if (bps >= 0.8)
            scale(0.75);
        else if (bps >= 0.6)
            scale(0.6);
        else
            scale(0.5);
    }
    p.highFrequency = highFrequency;

    // Exponent bands of the full-length block: fixed tables at 22050 Hz and
    // above, otherwise edges from the critical frequencies rounded to 4 bins.
    const int blockLength = p.frameLength;
    const int tableRow = p.frameLengthBits - 7;
    const std::array<std::uint8_t, 25>* table = nullptr;
    if (tableRow < 3) {
        if (sampleRate >= 44100)
            table = &detail::kBands44100[tableRow];
        else if (sampleRate >= 32000)
            table = &detail::kBands32000[tableRow];
        else if (sampleRate >= 22050)
            table = &detail::kBands22050[tableRow];
    }
    if (table) {
        p.exponentBandCount = (*table)[0];
        for (int i = 0; i < p.exponentBandCount; ++i) p.exponentBands[i] = (*table)[i + 1];
    } else {
        int previous = 0;
        for (int frequency : detail::kCriticalFrequencies) {
            int position = ((blockLength * 2 * frequency) + (sampleRate << 1)) / (4 * sampleRate);
            position <<= 2;
            if (position > blockLength) position = blockLength;
            if (position > previous) p.exponentBands[p.exponentBandCount++] = position - previous;
            if (position >= blockLength) break;
            previous = position;
        }
    }

    p.coefficientsEnd = p.frameLength - (p.frameLength * 9) / 100;
    p.highBandStart = static_cast<int>((blockLength * 2 * highFrequency) / sampleRate + 0.5);
    int position = 0;
    for (int i = 0; i < p.exponentBandCount; ++i) {
        int start = position;
        position += p.exponentBands[i];
        int end = position;
        if (start < p.highBandStart) start = p.highBandStart;
        if (end > p.coefficientsEnd) end = p.coefficientsEnd;
        if (end > start) p.highBands[p.highBandCount++] = end - start;
    }

    p.coefficientTable = 2;
    if (sampleRate >= 32000) {
        if (bps1 < 0.72)
            p.coefficientTable = 0;
        else if (bps1 < 1.16)
            p.coefficientTable = 1;
    }
    return p;
}

}  // namespace kestrava::media::wma

namespace kestrava::media::wma {

// The recordings' stream: 8000 Hz, mono, 1000 bytes per second, options 0.
inline constexpr StreamParameters kRecordingStream = deriveStreamParameters(8000, 1, 8000, 0);
static_assert(kRecordingStream.frameLength == 512, "one 512-coefficient block per frame");
static_assert(!kRecordingStream.useExponentVlc && !kRecordingStream.useBitReservoir &&
              !kRecordingStream.useVariableBlockLength);
static_assert(!kRecordingStream.useNoiseCoding, "1 bit per sample at 8000 Hz turns noise coding off");
static_assert(kRecordingStream.coefficientsEnd == 466);
static_assert(kRecordingStream.coefficientTable == 2, "the tables for rates under 32000 Hz");

}  // namespace kestrava::media::wma
