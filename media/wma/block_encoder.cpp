// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/wma/block_encoder.h"

#include <algorithm>
#include <cmath>

#include "media/wma/bit_writer.h"

namespace kestrava::media::wma {

namespace {

constexpr int kLspBits = 3 + 7 * 4 + 3 + 3;
// The decoder scales coefficients by 1 / (block length / 2).
constexpr float kMdctNorm = 1.0f / 256.0f;
// Rounding offset below one half: values just above a step's midpoint go
// down, which saves bits where they matter least.
constexpr float kDeadZone = 0.15f;
// Bounds of the dead-zone search that spends a block's leftover bits.
constexpr float kMaxDeadZone = 0.5f;
constexpr int kDeadZoneSteps = 5;
// Exponent of the magnitude envelope that the curve follows: 1 shapes the
// noise like the signal, 0 would leave it flat.
constexpr double kEnvelopeExponent = 0.5;
constexpr int kSmoothing = 4;  // bins each side for the envelope's power
// The decoder's inverse transform (with its 1/256 normalisation) rebuilds
// 16-bit samples from coefficients at -1/256 of this MDCT's scale.
constexpr float kDecoderScale = -1.0f / 256.0f;

}  // namespace

int totalGainBits(int gain) { return 7 * ((gain - 1) / 127 + 1); }

int escapeLevelBits(int gain) {
    if (gain < 15) return 13;
    if (gain < 32) return 12;
    if (gain < 40) return 11;
    if (gain < 45) return 10;
    return 9;
}

struct BlockEncoder::Quantised {
    std::array<int, kCodedCoefficients> values{};
    int bits = 0;
    int nonZero = 0;
    double distortion = 0;  // squared error relative to the curve, whole block
};

// The block's coefficients relative to its exponent curve.
struct BlockEncoder::Shaped {
    std::array<float, kCodedCoefficients> magnitude{};
    std::array<bool, kCodedCoefficients> negative{};
    float curveMax = 0;
    double uncodedDistortion = 0;  // of the bins the decoder leaves at zero
};

BlockEncoder::BlockEncoder() {
    for (int g = 0; g <= kMaxGain; ++g) gainScale_[g] = std::pow(10.0, g * 0.05);
}

bool BlockEncoder::quantise(int gain, float deadZone, const Shaped& shaped, Quantised& q) const {
    // The decoder's scale: 10^(gain / 20) / curve maximum, times its MDCT
    // normalisation. Against the curve's shape a step is then `mult` wide.
    float mult = static_cast<float>(gainScale_[gain] / shaped.curveMax);
    mult *= kMdctNorm;
    const float inverse = 1.0f / mult;
    const float rounding = 0.5f - deadZone;
    const int escapeBits = escapeLevelBits(gain);
    const float maxLevel = static_cast<float>((1 << escapeBits) - 1);
    q.nonZero = 0;
    q.distortion = shaped.uncodedDistortion;
    int bits = 0, run = 0, last = -1;
    for (int i = 0; i < kCodedCoefficients; ++i) {
        const float magnitude = shaped.magnitude[i];
        const int level = static_cast<int>(std::min(magnitude * inverse + rounding, maxLevel));
        // The error measured against the curve's shape, so that every block
        // weighs its bands the way its noise is meant to be shaped.
        const float error = magnitude - static_cast<float>(level) * mult;
        q.distortion += static_cast<double>(error) * error;
        q.values[i] = shaped.negative[i] ? -level : level;
        if (level == 0) {
            ++run;
            continue;
        }
        bits += coder_.valueCost(level, run, escapeBits);
        ++q.nonZero;
        run = 0;
        last = i;
    }
    if (last != kCodedCoefficients - 1) bits += RunLevelCoder::endOfBlockCost();
    q.bits = 1 + totalGainBits(gain) + kLspBits + bits;
    return q.bits <= kBlockBits;
}

bool BlockEncoder::levelsFit(int gain, float peak, float curveMax) const {
    float mult = static_cast<float>(gainScale_[gain] / curveMax);
    mult *= kMdctNorm;
    // With plain rounding (no dead zone) the largest level is this one.
    return peak / mult + 0.5f < static_cast<float>(1 << escapeLevelBits(gain));
}

bool BlockEncoder::fillBudget(int gain, const Shaped& shaped, Quantised& q) const {
    float lo = 0, hi = kMaxDeadZone;
    if (!quantise(gain, hi, shaped, q)) return false;
    if (quantise(gain, lo, shaped, q)) return true;
    for (int i = 0; i < kDeadZoneSteps; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (quantise(gain, mid, shaped, q))
            hi = mid;
        else
            lo = mid;
    }
    return quantise(gain, hi, shaped, q);
}

std::array<std::uint8_t, kBlockBytes> BlockEncoder::encode(std::span<const float, kMdctInput> frame,
                                                           BlockReport* report) const {
    BitWriter<kBlockBytes> out;
    if (std::all_of(frame.begin(), frame.end(), [](float v) { return v == 0; })) {
        out.put(0, 1);  // channel not coded: a silent block
        if (report) *report = BlockReport{false, 0, 1, 0};
        return out.bytes();
    }

    std::array<float, kMdctOutput> coefs;
    mdct_.forward(frame, coefs);
    for (float& c : coefs) c *= kDecoderScale;

    // Envelope: the power of each bin smoothed over its neighbours, raised so
    // that the curve (the fourth root of the LPC model) follows the magnitude
    // to the chosen exponent.
    std::array<double, kMdctOutput + 1> cumulative{};
    for (int k = 0; k < kMdctOutput; ++k) cumulative[k + 1] = cumulative[k] + double(coefs[k]) * coefs[k];
    std::array<float, kCurveLength> target;
    double peak = 0;
    std::array<double, kCurveLength> power;
    for (int k = 0; k < kCurveLength; ++k) {
        const int lo = std::max(0, k - kSmoothing), hi = std::min(kMdctOutput, k + kSmoothing + 1);
        power[k] = (cumulative[hi] - cumulative[lo]) / (hi - lo);
        peak = std::max(peak, power[k]);
    }
    const double floor = std::max(peak * 1e-7, 1e-9);
    for (int k = 0; k < kCurveLength; ++k) {
        const double relative = (power[k] + floor) / peak;
        if constexpr (kEnvelopeExponent == 0.5)
            target[k] = static_cast<float>(relative);
        else
            target[k] = static_cast<float>(std::pow(relative, 2 * kEnvelopeExponent));
    }

    const LspCodes lsp = fitter_.fit(target);
    std::array<float, kCurveLength> curve;
    Shaped shaped;
    shaped.curveMax = curve_.build(lsp.values, curve);
    for (int i = 0; i < kMdctOutput; ++i) {
        const float magnitude = std::fabs(coefs[i]) / curve[i];
        if (i < kCodedCoefficients) {
            shaped.magnitude[i] = magnitude;
            shaped.negative[i] = coefs[i] < 0;
        } else {
            shaped.uncodedDistortion += static_cast<double>(magnitude) * magnitude;
        }
    }

    // Gains below `floorGain` would need levels past what an escape can
    // carry at that gain; clamping them would distort the loudest bins.
    // Every gain from `floorGain` up is free of that.
    const float largest = *std::max_element(shaped.magnitude.begin(), shaped.magnitude.end());
    int floorGain = kMaxGain;
    while (floorGain > 1 && levelsFit(floorGain - 1, largest, shaped.curveMax)) --floorGain;

    // The smallest gain (finest steps) whose block fits with the usual dead zone.
    Quantised q;
    int lo = floorGain, hi = kMaxGain;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (quantise(mid, kDeadZone, shaped, q))
            hi = mid;
        else
            lo = mid + 1;
    }
    int gain = lo;
    while (!quantise(gain, kDeadZone, shaped, q) && gain < kMaxGain) ++gain;

    // A gain step moves the bit count by several percent. Use what is left
    // over: at this gain and one finer, take the smallest dead zone that fits,
    // and keep whichever of the two leaves the smaller error.
    Quantised finer;
    if (fillBudget(gain, shaped, finer) && finer.distortion <= q.distortion) q = finer;
    if (gain > floorGain && fillBudget(gain - 1, shaped, finer) && finer.distortion < q.distortion) {
        q = finer;
        --gain;
    }

    out.put(1, 1);
    for (int rest = gain - 1;; rest -= 127) {
        const int chunk = std::min(rest, 127);
        out.put(static_cast<std::uint32_t>(chunk), 7);
        if (chunk != 127) break;
    }
    for (int i = 0; i < kLspCount; ++i) out.put(lsp.index[i], lspIndexBits(i));
    coder_.write(out, q.values, escapeLevelBits(gain));
    if (report) *report = BlockReport{true, gain, static_cast<int>(out.bitCount()), q.nonZero};
    return out.bytes();
}

}  // namespace kestrava::media::wma
