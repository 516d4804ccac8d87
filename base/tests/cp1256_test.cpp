// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Code page 1256 against the system's converter, byte by byte both ways, and
// the stored line ends folded.
#include <gtest/gtest.h>

#include <iconv.h>

#include <vector>

#include "base/cp1256.h"

namespace kestrava {
namespace {

TEST(Cp1256, EveryByteIsTheCharacterTheSystemConverterGives) {
    const iconv_t cd = iconv_open("UTF-16LE", "CP1256");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (unsigned b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[4] = {};
        char* inPtr = &in;
        char* outPtr = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << b;
        ASSERT_EQ(outLeft, 2u) << b;
        const auto expected = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                    (static_cast<unsigned char>(out[1]) << 8));
        EXPECT_EQ(cp1256Char(static_cast<std::uint8_t>(b)), expected) << b;
        EXPECT_EQ(cp1256Byte(expected), b) << b;
    }
    iconv_close(cd);
    EXPECT_EQ(cp1256Byte(u'\u0671'), std::nullopt);  // alif wasla: not in the code page
}

TEST(Cp1256, StoredLineEndsBecomeOneLineFeed) {
    const std::vector<std::uint8_t> stored{0xC8, '\r', '\n', '\r', '\r', '\n', '\n', 0xE3, '\r'};
    EXPECT_EQ(fromCp1256(stored), u"\u0628\n\r\n\n\u0645\r");
    EXPECT_EQ(fromCp1256({}), u"");
}

}  // namespace
}  // namespace kestrava
