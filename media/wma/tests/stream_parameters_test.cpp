// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Parameters derived from stream values by the decoder's rules, on the
// branches that decide noise coding, the high-band bound and the tables.
#include <gtest/gtest.h>

#include "media/wma/stream_parameters.h"

namespace kestrava::media::wma {
namespace {

TEST(WmaStreamParameters, FollowTheStreamValues) {
    const struct {
        int rate, channels, bitRate;
        int frameLength, coefficientsEnd, table;
        bool noise;
        int highBandStart;
    } cases[] = {
        {8000, 1, 8000, 512, 466, 2, false, 256},  // the recordings: high bands unused
        {8000, 1, 5000, 512, 466, 2, true, 256},   // 0.625 bit per sample: half the band
        {8000, 1, 6000, 512, 466, 2, true, 333},   // 0.75: 65 % of it
        {16000, 1, 8000, 512, 466, 2, true, 154},  // 0.5 at 16000 Hz: 30 %
        {44100, 2, 48000, 2048, 1864, 1, false, 1024},
    };
    for (const auto& c : cases) {
        const StreamParameters p = deriveStreamParameters(c.rate, c.channels, c.bitRate, 0);
        EXPECT_EQ(p.frameLength, c.frameLength) << c.rate << "/" << c.bitRate;
        EXPECT_EQ(p.coefficientsEnd, c.coefficientsEnd) << c.rate << "/" << c.bitRate;
        EXPECT_EQ(p.coefficientTable, c.table) << c.rate << "/" << c.bitRate;
        EXPECT_EQ(p.useNoiseCoding, c.noise) << c.rate << "/" << c.bitRate;
        if (c.noise) {
            EXPECT_EQ(p.highBandStart, c.highBandStart) << c.rate << "/" << c.bitRate;
        }
        int bins = 0;
        for (int i = 0; i < p.exponentBandCount; ++i) bins += p.exponentBands[i];
        EXPECT_EQ(bins, c.frameLength) << "exponent bands cover the block";
    }
    const StreamParameters options = deriveStreamParameters(8000, 1, 8000, 0x7);
    EXPECT_TRUE(options.useExponentVlc && options.useBitReservoir && options.useVariableBlockLength);
}

}  // namespace
}  // namespace kestrava::media::wma
