// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "base/guid.h"

namespace kestrava {
namespace {

constexpr std::string_view kText = "{33AD4F3A-6699-11CF-B70C-00AA0060D393}";
// The stored form of kText: the first three groups are reversed byte by byte (33AD4F3A is held as
// 3A 4F AD 33, 6699 as 99 66, 11CF as CF 11), and the last eight bytes keep their text order.
constexpr std::array<std::uint8_t, 16> kStored = {0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11,
                                                  0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93};

TEST(Guid, StoredFormHasItsFirstThreeFieldsLittleEndian) {
    const auto guid = Guid::parse(kText);
    ASSERT_TRUE(guid.has_value());
    EXPECT_EQ(guid->bytes, kStored);
    EXPECT_EQ(guid->toString(), kText);
    // Parsing also accepts lower-case digits without braces, while toString above gave upper case
    // in braces.
    EXPECT_EQ(Guid::parse("33ad4f3a-6699-11cf-b70c-00aa0060d393"), guid);
    EXPECT_EQ(Guid::fromStored(kStored), guid);
    EXPECT_FALSE(Guid::fromStored(Bytes(kStored).first(15)).has_value());
}

TEST(Guid, MalformedTextIsRefused) {
    // Each text breaks one rule: it is empty, its last group is one digit short or one digit long,
    // it has a wrong separator, a non-hex digit, or no closing brace.
    for (std::string_view text : {"", "{33AD4F3A-6699-11CF-B70C-00AA0060D39}", "{33AD4F3A-6699-11CF-B70C-00AA0060D3933}",
                                  "{33AD4F3A+6699-11CF-B70C-00AA0060D393}", "{33AD4F3G-6699-11CF-B70C-00AA0060D393}",
                                  "{33AD4F3A-6699-11CF-B70C-00AA0060D393"}) {
        EXPECT_FALSE(Guid::parse(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace kestrava
