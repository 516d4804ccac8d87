// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>

#include "base/text.h"

namespace kestrava {
namespace {

TEST(Text, HexHasTheDigitsAsked) {
    EXPECT_EQ(hexByte(0x0B), "0x0B");
    EXPECT_EQ(hex32(0xFFFFFFFA), "0xFFFFFFFA");
    // hex32 pads to eight digits, so 0x1F becomes 0x0000001F.
    EXPECT_EQ(hex32(0x1F), "0x0000001F");
}

TEST(Text, NamesKeepPrintableAsciiAndSpellTheRestByCode) {
    EXPECT_EQ(printableName(u"\u0001Ole10Native"), "\\1Ole10Native");
    // DEL (127) lies outside the kept range, and U+0645 is spelled as its decimal code 1605, not
    // as UTF-8.
    EXPECT_EQ(printableName(u"a\u007F\u0645"), "a\\127\\1605");
    const std::array<std::uint8_t, 4> tag = {'f', 'm', 't', 0};
    EXPECT_EQ(printableName(Bytes(tag)), "fmt\\0");
}

}  // namespace
}  // namespace kestrava
