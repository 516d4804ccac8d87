// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Run-level coding of one block's quantised coefficients with the decoder's
// code table: each non-zero value is sent as the run of zeros before it and
// its magnitude (one code), then its sign bit (1 for positive). Pairs the
// table lacks go through the escape: the level in `escapeLevelBits` bits, the
// run in 9 bits, then the sign. An end-of-block code follows unless the last
// value sits on the final coefficient.

#include <array>
#include <cstdint>
#include <span>

#include "media/wma/bit_writer.h"
#include "media/wma/stream_parameters.h"
#include "media/wma/tables.h"

namespace kestrava::media::wma {

inline constexpr int kCodedCoefficients = kRecordingStream.coefficientsEnd;  // later bins decode as zero
inline constexpr int kEscapeRunBits = kRecordingStream.frameLengthBits;

class RunLevelCoder {
public:
    RunLevelCoder();

    // Bits the coefficients take, end of block included.
    int cost(std::span<const int, kCodedCoefficients> values, int escapeLevelBits) const;

    template <std::size_t N>
    void write(BitWriter<N>& out, std::span<const int, kCodedCoefficients> values, int escapeLevelBits) const {
        int run = 0, last = -1;
        for (int i = 0; i < kCodedCoefficients; ++i) {
            const int v = values[i];
            if (v == 0) {
                ++run;
                continue;
            }
            const int level = v < 0 ? -v : v;
            const int symbol = symbolFor(level, run);
            if (symbol >= 0) {
                out.put(kCoefCodes[symbol], kCoefCodeLengths[symbol]);
            } else {
                out.put(kCoefCodes[kEscapeSymbol], kCoefCodeLengths[kEscapeSymbol]);
                out.put(static_cast<std::uint32_t>(level), escapeLevelBits);
                out.put(static_cast<std::uint32_t>(run), kEscapeRunBits);
            }
            out.put(v > 0 ? 1u : 0u, 1);
            run = 0;
            last = i;
        }
        if (last != kCodedCoefficients - 1) out.put(kCoefCodes[kEndOfBlockSymbol], kCoefCodeLengths[kEndOfBlockSymbol]);
    }

    // Bits of one non-zero value after `run` zeros, sign included.
    int valueCost(int level, int run, int escapeLevelBits) const {
        const int symbol = symbolFor(level, run);
        if (symbol >= 0) return kCoefCodeLengths[symbol] + 1;
        return kCoefCodeLengths[kEscapeSymbol] + escapeLevelBits + kEscapeRunBits + 1;
    }

    // The symbol for (level, run), or -1 when only the escape can send it.
    int symbolFor(int level, int run) const {
        if (level > kCoefLevelCount || run >= kRunsPerLevel[level - 1]) return -1;
        return firstSymbol_[level - 1] + run;
    }

    static int endOfBlockCost() { return kCoefCodeLengths[kEndOfBlockSymbol]; }

private:
    std::array<int, kCoefLevelCount> firstSymbol_{};
};

}  // namespace kestrava::media::wma
