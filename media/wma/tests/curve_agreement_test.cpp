// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Our exponent curve is the decoder's: a block holding a single coefficient
// of level 1 decodes to a cosine whose amplitude is the curve at that bin
// (times the gain), so amplitude ratios between bins must equal the ratios
// of our curve's values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "media/decode/recording_decoder.h"
#include "media/recording.h"
#include "media/wma/bit_writer.h"
#include "media/wma/exponent_curve.h"
#include "media/wma/run_level_coder.h"

namespace kestrava::media::wma {
namespace {

const std::array<std::uint8_t, kLspCount> kCodes = {3, 8, 8, 8, 8, 5, 4, 1, 4, 2};

// A block with these LSP codes, total gain and one coefficient of level 1.
std::array<std::uint8_t, 64> singleCoefficientBlock(int gain, int bin) {
    const RunLevelCoder coder;
    BitWriter<64> out;
    out.put(1, 1);
    out.put(static_cast<std::uint32_t>(gain - 1), 7);
    for (int i = 0; i < kLspCount; ++i) out.put(kCodes[i], lspIndexBits(i));
    std::array<int, kCodedCoefficients> values{};
    values[bin] = 1;
    coder.write(out, values, 9);
    return out.bytes();
}

// Amplitude of the decoded cosine of `bin`: the decoder's output for the
// block's first 512 samples after start-up is the falling half of its frame.
double decodedAmplitude(int gain, int bin) {
    std::vector<std::uint8_t> blocks;
    const auto block = singleCoefficientBlock(gain, bin);
    blocks.insert(blocks.end(), block.begin(), block.end());
    blocks.resize(128, 0);  // then a silent block
    const auto riff = writeRecording(blocks);
    const auto decoded = decodeRecording(*parseRecording(riff));
    EXPECT_TRUE(decoded.ok());
    double projection = 0, norm = 0;
    for (int n = 0; n < 512; ++n) {
        const double window = std::sin(std::numbers::pi * (n + 512 + 0.5) / 1024);
        const double shape = window * std::cos(std::numbers::pi / 512 * (n + 512 + 0.5 + 256) * (bin + 0.5));
        projection += (*decoded)[n] * shape;
        norm += shape * shape;
    }
    return std::fabs(projection / norm);
}

TEST(WmaCurveAgreement, DecodedAmplitudesFollowOurCurve) {
    std::array<float, kLspCount> values;
    for (int i = 0; i < kLspCount; ++i) values[i] = kLspCodebook[i][kCodes[i]];
    const ExponentCurve curve;
    std::array<float, kCurveLength> expected;
    curve.build(values, expected);

    const int reference = 40;
    // A gain that puts the reference cosine near 8000.
    int gain = 60;
    gain += static_cast<int>(std::lround(20 * std::log10(8000 / decodedAmplitude(gain, reference))));
    const double referenceAmplitude = decodedAmplitude(gain, reference);
    ASSERT_GT(referenceAmplitude, 4000);
    for (int bin : {3, 25, 90, 150, 200, 300, 420}) {
        const double ratio = decodedAmplitude(gain, bin) / referenceAmplitude;
        const double wanted = expected[bin] / expected[reference];
        EXPECT_NEAR(ratio / wanted, 1.0, 2e-3) << "bin " << bin << " (curve ratio " << wanted << ")";
    }
}

}  // namespace
}  // namespace kestrava::media::wma
