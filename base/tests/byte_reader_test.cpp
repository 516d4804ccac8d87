// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>

#include "base/bytes.h"

namespace kestrava {
namespace {

// A u8, u16, u32 and u64 read in turn (1 + 2 + 4 + 8 bytes) use up all 15, and each stores a
// recognisable value little-endian.
constexpr std::array<std::uint8_t, 15> kBytes = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xEF,
                                                 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};

TEST(ByteReader, ReadsLittleEndianInOrderAndCountsFromItsBase) {
    // Offsets count from base 100, so after 1 + 2 bytes the offset is 103, and at the end 115.
    ByteReader in(kBytes, 100);
    std::uint8_t a = 0;
    std::uint16_t b = 0;
    std::uint32_t c = 0;
    std::uint64_t d = 0;
    ASSERT_TRUE(in.u8(a) && in.u16(b));
    EXPECT_EQ(in.offset(), 103u);
    ASSERT_TRUE(in.u32(c) && in.u64(d));
    EXPECT_EQ(a, 0x01);
    EXPECT_EQ(b, 0x1234);
    EXPECT_EQ(c, 0x12345678u);
    EXPECT_EQ(d, 0x0123456789ABCDEFu);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.offset(), 115u);
}

TEST(ByteReader, AReadPastTheEndFailsAndLeavesCursorAndValue) {
    // Only three bytes: every wider read fails, yet none moves the reader or writes its output, so
    // a three-byte read that fits still starts at byte 0.
    ByteReader in(Bytes(kBytes).first(3));
    std::uint8_t a = 7;
    std::uint32_t c = 7;
    std::uint64_t d = 7;
    Bytes view;
    ByteReader::Fields fields;
    EXPECT_FALSE(in.u32(c));
    EXPECT_FALSE(in.u64(d));
    EXPECT_FALSE(in.bytes(4, view));
    EXPECT_FALSE(in.fields(4, fields));
    EXPECT_FALSE(in.skip(4));
    EXPECT_EQ(c, 7u);
    EXPECT_EQ(d, 7u);
    EXPECT_EQ(in.offset(), 0u);
    ASSERT_TRUE(in.bytes(3, view));
    EXPECT_EQ(view.data(), kBytes.data());
    EXPECT_EQ(view.size(), 3u);
    EXPECT_FALSE(in.u8(a));
    EXPECT_EQ(a, 7);

    ByteReader odd(Bytes(kBytes).first(7));
    std::uint16_t b = 0;
    // One byte is left after six, too few for a u16; that byte is still there for a u8, and it is
    // kBytes[6], 0x12.
    ASSERT_TRUE(odd.skip(6));
    EXPECT_FALSE(odd.u16(b));
    EXPECT_TRUE(odd.u8(a));
    EXPECT_EQ(a, 0x12);
}

TEST(ByteReader, FieldsAreCheckedOnceAndLoadedByTheirOffsets) {
    ByteReader in(kBytes);
    ByteReader::Fields fields;
    ASSERT_TRUE(in.skip(1));
    // Field offsets count from the layout's own start, one byte in, so u16(0) is kBytes[1..2].
    ASSERT_TRUE(in.fields(6, fields));
    EXPECT_EQ(fields.u16(0), 0x1234);
    EXPECT_EQ(fields.u32(2), 0x12345678u);
    EXPECT_EQ(in.offset(), 7u);
}

// A layout taken as a result passes a rejection up through KESTRAVA_TRY,
// naming the rule and the offset (from the reader's base) where the bytes ran out.
Result<std::uint32_t> secondWordOfEight(ByteReader& in) {
    KESTRAVA_TRY(const ByteReader::Fields f, in.take(8, "too-short", "eight bytes wanted"));
    return f.u32(4);
}

TEST(ByteReader, ALayoutTakenAsAResultComposesWithTry) {
    ByteReader whole(kBytes, 100);
    const auto word = secondWordOfEight(whole);
    ASSERT_TRUE(word.ok());
    EXPECT_EQ(*word, loadU32(kBytes.data() + 4));
    EXPECT_EQ(whole.offset(), 108u);

    // The rejection names 107, where the seven bytes ran out, while the reader's own offset stays
    // at 100 because the failed take did not move it.
    ByteReader shortOne(Bytes(kBytes).first(7), 100);
    const auto refused = secondWordOfEight(shortOne);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.rejection().rule, "too-short");
    EXPECT_EQ(refused.rejection().offset, 107u);
    EXPECT_EQ(shortOne.offset(), 100u);
}

TEST(Bytes, ReadsAtAnOffsetRefuseToReachPastTheEnd) {
    EXPECT_EQ(readU16(kBytes, 1), 0x1234);
    EXPECT_EQ(readU32(kBytes, 3), 0x12345678u);
    EXPECT_EQ(readU64(kBytes, 7), 0x0123456789ABCDEFu);
    // Each offset is the first at which its value no longer fits in the 15 bytes; the last checks
    // that a huge offset plus the width does not wrap round to a small one.
    EXPECT_FALSE(readU8(kBytes, 15));
    EXPECT_FALSE(readU16(kBytes, 14));
    EXPECT_FALSE(readU32(kBytes, 12));
    EXPECT_FALSE(readU64(kBytes, 8));
    EXPECT_FALSE(readU32(kBytes, SIZE_MAX - 1));  // no wrap-around
}

}  // namespace
}  // namespace kestrava
