// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Synthetic 8000 Hz test signals for the encoder's tests and benchmarks.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace kestrava::media::testing {

// Rounds to the nearest integer, with halves going away from zero, then clamps to the 16-bit
// range: 40000.4 becomes 32767 and -12.5 becomes -13.
inline std::int16_t clampToSample(double v) {
    return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

// Two steady tones (300 and 1200 Hz) over a chirp sweeping 100 to 3500 Hz.
inline std::vector<std::int16_t> tonesAndChirp(std::size_t samples, double amplitude = 9000) {
    std::vector<std::int16_t> out(samples);
    // The chirp's frequency is 100 + 3400·t/seconds, so it reaches 3500 Hz at the last sample
    // whatever the length. Its phase is 2π times the integral of that frequency, which is where
    // the t²/2 comes from.
    const double seconds = samples / 8000.0;
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = i / 8000.0;
        const double chirpPhase = 2 * std::numbers::pi * (100 * t + (3400 / seconds) * t * t / 2);
        // The weights 0.35, 0.25 and 0.4 add up to 1, so the sum never exceeds `amplitude`, and
        // the default 9000 never clips.
        out[i] = clampToSample(amplitude * (0.35 * std::sin(2 * std::numbers::pi * 300 * t) +
                                            0.25 * std::sin(2 * std::numbers::pi * 1200 * t) + 0.4 * std::sin(chirpPhase)));
    }
    return out;
}

// The samples are uniform over the whole 16-bit range. A fixed seed makes every run produce the
// same samples.
inline std::vector<std::int16_t> fullScaleNoise(std::size_t samples, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(-32768, 32767);
    std::vector<std::int16_t> out(samples);
    for (auto& s : out) s = static_cast<std::int16_t>(value(random));
    return out;
}

inline std::vector<std::int16_t> squareWave(std::size_t samples, double hertz = 440) {
    std::vector<std::int16_t> out(samples);
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = std::fmod(i * hertz / 8000.0, 1.0) < 0.5 ? 32767 : -32768;
    return out;
}

// Speech-like sound: voiced stretches (a glottal pulse train with gliding
// pitch through three moving formant resonators), noisy consonants and
// pauses, switching every 60 to 250 ms.
inline std::vector<std::int16_t> speechLike(std::size_t samples, unsigned seed = 11) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> noise(0, 1);
    struct Resonator {
        double y1 = 0, y2 = 0;
        // This is a two-pole resonator. The pole radius r comes from the bandwidth and c from the
        // centre frequency. The input is scaled by 1 - r. For a bandwidth of 80 Hz, r =
        // exp(-π·80/8000) ≈ 0.969.
        double step(double x, double hertz, double bandwidth) {
            const double r = std::exp(-std::numbers::pi * bandwidth / 8000);
            const double c = 2 * r * std::cos(2 * std::numbers::pi * hertz / 8000);
            const double y = (1 - r) * x + c * y1 - r * r * y2;
            y2 = y1;
            y1 = y;
            return y;
        }
    };
    std::array<Resonator, 3> formants;
    std::vector<std::int16_t> out(samples);
    std::size_t segmentEnd = 0;
    int kind = 0;  // 0 voiced, 1 fricative, 2 pause
    double f1 = 500, f2 = 1500, f3 = 2500, pitch = 120, phase = 0, level = 0;
    double f1Target = f1, f2Target = f2, f3Target = f3, pitchTarget = pitch;
    for (std::size_t i = 0; i < samples; ++i) {
        if (i >= segmentEnd) {
            // A segment lasts 480 to 2000 samples, which is 60 to 250 ms at 8000 Hz.
            segmentEnd = i + static_cast<std::size_t>(480 + unit(random) * 1520);
            const double pick = unit(random);
            // The segment is voiced with probability 65 %, fricative with 20 % and a pause with 15
            // %.
            kind = pick < 0.65 ? 0 : (pick < 0.85 ? 1 : 2);
            f1Target = 300 + unit(random) * 500;
            f2Target = 900 + unit(random) * 1400;
            f3Target = 2300 + unit(random) * 900;
            pitchTarget = 90 + unit(random) * 130;
        }
        // Each sample moves the formants 0.2 % of the way to their targets (a time constant of
        // about 500 samples), pitch 0.1 % and level 0.4 %. Changes therefore glide, and pauses
        // fade in and out instead of cutting.
        f1 += (f1Target - f1) * 0.002;
        f2 += (f2Target - f2) * 0.002;
        f3 += (f3Target - f3) * 0.002;
        pitch += (pitchTarget - pitch) * 0.001;
        const double wantedLevel = kind == 2 ? 0 : 1;
        level += (wantedLevel - level) * 0.004;
        double excitation;
        if (kind == 1) {
            excitation = 0.4 * noise(random);
        } else {
            // Phase advances pitch/8000 cycles per sample. Each time it wraps, a unit pulse is
            // emitted and the fractional remainder is kept. At 120 Hz this gives a pulse about
            // every 66.7 samples.
            phase += pitch / 8000;
            excitation = phase >= 1 ? 1.0 : 0.0;
            if (phase >= 1) phase -= 1;
            excitation += 0.02 * noise(random);
        }
        // All three resonators run on every sample, fricatives included, so their state stays
        // continuous across segment changes.
        double v = formants[0].step(excitation, f1, 80) * 6 + formants[1].step(excitation, f2, 120) * 4 +
                   formants[2].step(excitation, f3, 200) * 2;
        // In a fricative the voiced mix is replaced by half the noise plus a wide band around 3200
        // Hz.
        if (kind == 1) v = excitation * 0.5 + formants[2].step(excitation, 3200, 600);
        out[i] = clampToSample(level * v * 9000);
    }
    return out;
}

}  // namespace kestrava::media::testing
