// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/wma/run_level_coder.h"

namespace kestrava::media::wma {

RunLevelCoder::RunLevelCoder() {
    // Codes are grouped by level, so (level L, run r) is firstSymbol_[L - 1] + r. The groups'
    // sizes come from kRunsPerLevel.
    int symbol = 2;  // after the escape and the end of block
    for (int level = 0; level < kCoefLevelCount; ++level) {
        firstSymbol_[level] = symbol;
        symbol += kRunsPerLevel[level];
    }
}

int RunLevelCoder::cost(std::span<const int, kCodedCoefficients> values, int escapeLevelBits) const {
    int bits = 0, run = 0, last = -1;
    for (int i = 0; i < kCodedCoefficients; ++i) {
        const int v = values[i];
        if (v == 0) {
            ++run;
            continue;
        }
        // Only the magnitude is passed; valueCost adds the sign bit.
        bits += valueCost(v < 0 ? -v : v, run, escapeLevelBits);
        run = 0;
        last = i;
    }
    // The end-of-block code is skipped only when the last non-zero value sits on the final
    // coefficient. An all-zero block costs just this code, since last stays -1.
    if (last != kCodedCoefficients - 1) bits += endOfBlockCost();
    return bits;
}

}  // namespace kestrava::media::wma
