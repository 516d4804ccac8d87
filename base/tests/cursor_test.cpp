// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>

#include "base/cursor.h"

namespace kestrava {
namespace {

constexpr std::array<std::uint8_t, 15> kBytes = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xEF,
                                                 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};

TEST(Cursor, ReadsLittleEndianInOrderAndCountsFromItsBase) {
    Cursor in(kBytes, 100);
    EXPECT_EQ(in.u8("r"), 0x01);
    EXPECT_EQ(in.u16("r"), 0x1234);
    EXPECT_EQ(in.offset(), 103u);
    EXPECT_EQ(in.u32("r"), 0x12345678u);
    EXPECT_EQ(in.u64("r"), 0x0123456789ABCDEFu);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.offset(), 115u);
    EXPECT_TRUE(in.check().ok());

    Cursor none(Bytes{}, 7);  // no bytes, not even a place for them: still no fault until a read
    // Bytes{} has a null data pointer; the constructor puts the zeros in its place, because a null
    // position would read as a fault at once.
    EXPECT_TRUE(none.ok() && none.atEnd());
    EXPECT_TRUE(none.bytes(0, "r").empty());
    EXPECT_TRUE(none.ok());
    EXPECT_EQ(none.u8("r"), 0);
    // The failed u8 names its own first byte, which for an empty range at base 7 is 7.
    EXPECT_EQ(none.fault().offset, 7u);
}

TEST(Cursor, FieldsAreCheckedOnceAndLoadedByTheirOffsets) {
    Cursor in(kBytes);
    in.skip(1, "r");
    const Cursor::Fields f = in.fields<6>("r");
    EXPECT_EQ(f.u16(0), 0x1234);
    EXPECT_EQ(f.u32(2), 0x12345678u);
    EXPECT_EQ(f.bytes(2, 2).data(), kBytes.data() + 3);
    EXPECT_EQ(in.offset(), 7u);
    EXPECT_TRUE(in.ok());
}

// The first read that does not fit is the one reported, at its first byte or
// where the caller names; every read after it fails, yields zeros and is not
// reported, and the cursor's offset is then the fault's.
TEST(Cursor, KeepsItsFirstFaultAndReadsNothingAfterIt) {
    // Traced at base 100: a u32 at 112 has three bytes; u64 "a" fits, then seven are left for "b",
    // named 7; 16 bytes exceed 15; after a u16, fields<14> at 102 has 13; a u16 at 114 has one;
    // skip(16) faults, then bytes(0) fits the empty cursor and records nothing, and skip "c" is
    // not kept.
    const struct {
        const char* what;
        void (*reads)(Cursor&);
        const char* rule;
        std::size_t offset;
    } cases[] = {
        {"u32 past the end", [](Cursor& c) { c.skip(12, "a"); (void)c.u32("b"); (void)c.u8("c"); }, "b", 112},
        {"u64 at a named place", [](Cursor& c) { (void)c.u64("a"); (void)c.u64("b", 7); }, "b", 7},
        {"bytes", [](Cursor& c) { (void)c.bytes(16, "a"); (void)c.u8("b"); }, "a", 100},
        {"fields", [](Cursor& c) { (void)c.u16("a"); (void)c.fields<14>("b"); }, "b", 102},
        {"u16 of the last byte", [](Cursor& c) { c.skip(14, "a"); (void)c.u16("b"); }, "b", 114},
        {"skip, then an empty read", [](Cursor& c) { c.skip(16, "a"); (void)c.bytes(0, "b"); c.skip(1, "c"); }, "a", 100},
    };
    for (const auto& c : cases) {
        Cursor in(kBytes, 100);
        c.reads(in);
        ASSERT_FALSE(in.ok()) << c.what;
        EXPECT_EQ(in.fault().rule, c.rule) << c.what;
        EXPECT_EQ(in.fault().offset, c.offset) << c.what;
        EXPECT_EQ(in.offset(), c.offset) << c.what;
        // A fault nulls both ends, so the cursor is at its end and has nothing left.
        EXPECT_TRUE(in.atEnd()) << c.what;
        EXPECT_EQ(in.u8("later"), 0) << c.what;
        EXPECT_TRUE(in.bytes(1, "later").empty()) << c.what;
        // After a fault the layout points at the zeros, so even its u32 reads 0.
        EXPECT_EQ(in.fields<4>("later").u32(0), 0u) << c.what;
        EXPECT_EQ(in.fault().rule, c.rule) << c.what;
    }
}

TEST(Cursor, SeeksWithinItsRangeAndFaultsOutsideIt) {
    // The range starts at kBytes[5] with base 105, so 105 to 115 are in range; seeking 111 lands
    // on kBytes[11], whose u32 is 0x01234567.
    Cursor in(Bytes(kBytes).subspan(5), 105);
    in.seek(111, "s");
    EXPECT_EQ(in.u32("r"), 0x01234567u);
    in.seek(105, "s");
    EXPECT_EQ(in.u16("r"), 0x1234);
    in.seek(115, "s");
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(in.ok());
    // 104 lies before the base, 116 one past the end, and kHere - 1 far past it; with faultAt left
    // at kHere each fault names the offset sought.
    for (std::size_t outside : {std::size_t{104}, std::size_t{116}, Cursor::kHere - 1}) {
        Cursor c(Bytes(kBytes).subspan(5), 105);
        c.seek(outside, "s");
        ASSERT_FALSE(c.ok()) << outside;
        EXPECT_EQ(c.fault().offset, outside);
    }
}

// A run of reads checked once passes its first fault up through
// KESTRAVA_CHECK; a layout taken as a result passes it up at once.
Result<std::uint32_t> lengthThenBody(Bytes b) {
    Cursor in(b, 100);
    const std::uint16_t n = in.u16("length");
    // Its fault is named at 100, the length's place, not at 102 where the body would start.
    const Bytes body = in.bytes(n, "body", 100);
    // One check covers both reads: when the length is missing n reads 0, the empty body read fits
    // the emptied cursor, and the rejection still names "length".
    KESTRAVA_CHECK(in.check());
    return static_cast<std::uint32_t>(body.size());
}

Result<std::uint32_t> secondWordOfEight(Cursor& in) {
    KESTRAVA_TRY(const Cursor::Fields f, in.take<8>("too-short", "eight bytes wanted"));
    return f.u32(4);
}

TEST(Cursor, ARunOfReadsIsCheckedOnceAndComposesWithTry) {
    // {2, 0, 9, 9} holds length 2 and a body that fits; with length 3 only two bytes follow, so
    // "body" at 100, with rejectFault's general detail since check passed none.
    EXPECT_EQ(*lengthThenBody(std::array<std::uint8_t, 4>{2, 0, 9, 9}), 2u);
    const auto shortBody = lengthThenBody(std::array<std::uint8_t, 4>{3, 0, 9, 9});
    ASSERT_FALSE(shortBody.ok());
    EXPECT_EQ(shortBody.rejection().rule, "body");
    EXPECT_EQ(shortBody.rejection().offset, 100u);
    EXPECT_FALSE(shortBody.rejection().detail.empty());
    const auto noLength = lengthThenBody(std::array<std::uint8_t, 1>{3});
    ASSERT_FALSE(noLength.ok());
    EXPECT_EQ(noLength.rejection().rule, "length");

    Cursor whole(kBytes, 100);
    EXPECT_EQ(*secondWordOfEight(whole), loadU32(kBytes.data() + 4));
    EXPECT_EQ(whole.offset(), 108u);
    // Seven bytes for an eight-byte layout: the rejection names 100, the layout's first byte, and
    // carries take's detail.
    Cursor shortOne(Bytes(kBytes).first(7), 100);
    const auto refused = secondWordOfEight(shortOne);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.rejection().describe(), "too-short at byte 100: eight bytes wanted");
}

}  // namespace
}  // namespace kestrava
