// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/cp1256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kestrava::runtime {
namespace {

TEST(Cp1256, ConvertsArabicLettersMarksAndLineEnds) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {{0xC7, 0xE1, 0xE3, 0xCA, 0xE4}, u"\u0627\u0644\u0645\u062A\u0646"},  // the core-text caption
        {{0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA}, u"\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652"},
        {{0xDC, 0xA1, 0x22, 0x3A}, u"\u0640\u060C\":"},  // tatweel, Arabic comma, quote, colon
        {{'a', 0x0D, 0x0A, 0x09, 'b', 0x0D, 0x0A}, u"a\n\tb\n"},  // CR LF is one line break; tabs stay
        {{}, u""},
    };
    for (const Case& c : cases) {
        const QString got = fromCp1256(kestrava::Bytes(c.bytes));
        EXPECT_EQ(got, QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size())));
    }
}

}  // namespace
}  // namespace kestrava::runtime
