// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run-level code table must be a complete prefix code whose codes fit
// their lengths: a mistyped entry breaks one of these.
#include <gtest/gtest.h>

#include "media/wma/tables.h"

namespace kestrava::media::wma {
namespace {

TEST(WmaTables, CoefficientCodesFormACompletePrefixCode) {
    double kraft = 0;
    for (int s = 0; s < kCoefSymbolCount; ++s) {
        ASSERT_GE(kCoefCodeLengths[s], 1) << s;
        ASSERT_LT(kCoefCodes[s], 1u << kCoefCodeLengths[s]) << "symbol " << s;
        kraft += 1.0 / static_cast<double>(1u << kCoefCodeLengths[s]);
    }
    EXPECT_DOUBLE_EQ(kraft, 1.0);
    for (int a = 0; a < kCoefSymbolCount; ++a)
        for (int b = 0; b < kCoefSymbolCount; ++b) {
            if (a == b || kCoefCodeLengths[a] > kCoefCodeLengths[b]) continue;
            const int shift = kCoefCodeLengths[b] - kCoefCodeLengths[a];
            ASSERT_NE(kCoefCodes[b] >> shift, kCoefCodes[a]) << "symbol " << a << " prefixes " << b;
        }
}

TEST(WmaTables, LevelRunCountsCoverEverySymbol) {
    int symbols = 2;
    for (int level = 0; level < kCoefLevelCount; ++level) symbols += kRunsPerLevel[level];
    EXPECT_EQ(symbols, kCoefSymbolCount);
}

}  // namespace
}  // namespace kestrava::media::wma
