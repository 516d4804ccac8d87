// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "base/testing/stored_values.h"
#include "media/loudspeaker_art.h"
#include "media/metafile_bitmap.h"
#include "media/object_streams.h"
#include "media/sound_object.h"
#include "media_test_support.h"

namespace kestrava::media {
namespace {

using test::u32At;
using Colour = std::tuple<int, int, int>;

// Each of the 32 rows holds 32 colour characters and a newline, 33 in all, and artColour must
// accept every colour character.
TEST(LoudspeakerArt, IsThirtyTwoRowsOfKnownColours) {
    const std::string_view art = loudspeakerArt();
    ASSERT_EQ(art.size(), 32u * 33u);
    for (std::size_t row = 0; row < 32; ++row) {
        EXPECT_EQ(art[row * 33 + 32], '\n') << row;
        for (std::size_t x = 0; x < 32; ++x) EXPECT_TRUE(artColour(art[row * 33 + x])) << row << "," << x;
    }
}

TEST(LoudspeakerArt, HasTheSixColoursInTheirCounts) {
    const auto rgb = loudspeakerRgb();
    ASSERT_EQ(rgb.size(), 32u * 32u * 3u);
    std::map<Colour, int> counts;
    for (std::size_t i = 0; i < rgb.size(); i += 3) ++counts[{rgb[i], rgb[i + 1], rgb[i + 2]}];
    // 729 + 93 + 57 + 51 + 50 + 44 = 1024, every one of the 32 * 32 pixels.
    const std::map<Colour, int> expected = {
        {{255, 255, 255}, 729}, {{128, 128, 128}, 93}, {{192, 192, 192}, 57},
        {{0, 0, 0}, 51},        {{191, 191, 0}, 50},   {{255, 255, 0}, 44},
    };
    EXPECT_EQ(counts, expected);

    // The upper left 9x9 is white but for the cone's upper edge: two dark yellow, one light grey.
    std::map<Colour, int> corner;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const std::uint8_t* p = &rgb[(y * 32 + x) * 3];
            ++corner[{p[0], p[1], p[2]}];
        }
    // 78 + 2 + 1 = 81, the whole 9 * 9 corner.
    const std::map<Colour, int> expectedCorner = {{{255, 255, 255}, 78}, {{191, 191, 0}, 2}, {{192, 192, 192}, 1}};
    EXPECT_EQ(corner, expectedCorner);
}

TEST(PresentationStream, IsAMetafilePictureOfTheLoudspeaker) {
    const Bytes s = presentationStream();
    // Ten 32-bit fields, the 3190-byte metafile from byte 40, then 18 zero bytes: 40 + 3190 + 18 =
    // 3248.
    ASSERT_EQ(s.size(), 3248u);
    // The order matches the stream the parse test below builds: field 2 is a target device of only
    // its own four-byte size, field 3 is the aspect, fields 7 and 8 are the width and height, and
    // field 9 is the metafile's length in bytes.
    const std::uint32_t fixed[] = {0xFFFFFFFF, 3, 4, 1, 0xFFFFFFFF, 2, 0, 846, 846, 3190};
    for (std::size_t i = 0; i < std::size(fixed); ++i) EXPECT_EQ(u32At(s, 4 * i), fixed[i]) << "field " << i;
    EXPECT_TRUE(std::all_of(s.begin() + 3230, s.end(), [](auto b) { return b == 0; }));

    const Bytes wmf = s.subspan(40, 3190);
    // Header: memory metafile, 9 words, version 0x0300, 1595 words, no objects, largest record 1569.
    EXPECT_EQ(storedU16(wmf, 0), 1);
    EXPECT_EQ(storedU16(wmf, 2), 9);
    EXPECT_EQ(storedU16(wmf, 4), 0x0300);
    EXPECT_EQ(u32At(wmf, 6), 1595u);
    EXPECT_EQ(storedU16(wmf, 10), 0);
    EXPECT_EQ(u32At(wmf, 12), 1569u);
    EXPECT_EQ(storedU16(wmf, 16), 0);

    // The five records after the header: size in words, function, first parameters.
    struct Record {
        std::uint32_t words;
        std::uint16_t function;
        std::vector<std::uint16_t> parameters;
    } records[] = {
        {4, 0x0103, {8}},
        {5, 0x020B, {0, 0}},
        {5, 0x020C, {846, 846}},
        {1569, 0x0B41, {0x0020, 0x00CC, 32, 32, 0, 0, 846, 846, 0, 0}},
        {3, 0x0000, {}},
    };
    // Records follow the 18-byte header, and each starts with its size in 16-bit words, so the
    // next record lies 2 * words further on.
    std::size_t at = 18;
    for (const auto& r : records) {
        ASSERT_EQ(u32At(wmf, at), r.words) << "record at " << at;
        EXPECT_EQ(storedU16(wmf, at + 4), r.function);
        for (std::size_t i = 0; i < r.parameters.size(); ++i)
            EXPECT_EQ(storedU16(wmf, at + 6 + 2 * i), r.parameters[i]) << "function " << r.function << " word " << i;
        at += 2 * r.words;
    }
    // 18 + 2 * (4 + 5 + 5 + 1569 + 3) = 3190, so the five records fill the metafile exactly.
    EXPECT_EQ(at, wmf.size());

    // The bitmap: 40-byte header, then 32 rows of 96 bytes, bottom row first, blue first.
    const Bytes dib = wmf.subspan(18 + 8 + 10 + 10 + 26, 3112);
    const std::uint32_t info[] = {40, 32, 32};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(u32At(dib, 4 * i), info[i]);
    EXPECT_EQ(storedU16(dib, 12), 1);
    EXPECT_EQ(storedU16(dib, 14), 24);
    EXPECT_TRUE(std::all_of(dib.begin() + 16, dib.begin() + 40, [](auto b) { return b == 0; }));
    const auto rgb = loudspeakerRgb();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The top-left pixel is stored at 40 + 31 * 96 = 3016, and no padding is needed
            // because 96 is a multiple of four.
            const std::size_t stored = 40 + (31 - y) * 96 + 3 * x;
            const std::size_t drawn = (y * 32 + x) * 3;
            ASSERT_EQ(dib[stored], rgb[drawn + 2]) << y << "," << x;
            ASSERT_EQ(dib[stored + 1], rgb[drawn + 1]);
            ASSERT_EQ(dib[stored + 2], rgb[drawn]);
        }
}

TEST(PresentationStream, ParsesAroundATargetDeviceAndFormatName) {
    // A presentation with a named clipboard format and a 12-byte target device.
    std::vector<std::uint8_t> s = {3, 0, 0, 0, 'A', 'B', 0};
    // After "AB" and its terminator come a 12-byte target device whose count includes its own
    // field, so two zero words follow. Then aspect 2, three more fields, width 10, height 20 and a
    // 3-byte metafile.
    for (std::uint32_t v : {12u, 0u, 0u, 2u, 0xFFFFFFFFu, 0u, 0u, 10u, 20u, 3u}) {
        s.resize(s.size() + 4);
        test::put32(s, s.size() - 4, v);
    }
    s.insert(s.end(), {7, 8, 9});
    auto p = parsePresentation(s);
    ASSERT_TRUE(p) << p.rejection().describe();
    EXPECT_EQ(p->clipboardFormat, 0u);
    EXPECT_EQ(p->aspect, 2u);
    EXPECT_EQ(p->width, 10u);
    EXPECT_EQ(p->height, 20u);
    ASSERT_EQ(p->metafile.size(), 3u);
    EXPECT_EQ(p->metafile[2], 9);

    // With one byte dropped, only two of the three claimed metafile bytes remain. The first 20
    // bytes stop one byte into the aspect, since 7 + 12 = 19.
    s.pop_back();
    EXPECT_EQ(parsePresentation(s).rejection().rule, "presentation-data-past-end");
    EXPECT_EQ(parsePresentation(Bytes(s).first(20)).rejection().rule, "presentation-truncated");
}

TEST(MetafileBitmap, TheStoredPictureDecodesToTheLoudspeaker) {
    auto p = parsePresentation(presentationStream());
    ASSERT_TRUE(p);
    auto bitmap = decodeMetafileBitmap(p->metafile);
    ASSERT_TRUE(bitmap) << bitmap.rejection().describe();
    EXPECT_EQ(bitmap->width, 32);
    EXPECT_EQ(bitmap->height, 32);
    EXPECT_EQ(bitmap->rgb, loudspeakerRgb());
}

// A placeable metafile whose DIBBITBLT draws a 3x2 bitmap of 1 bit per pixel,
// stored top-down with a two-colour table.
std::vector<std::uint8_t> twoColourMetafile() {
    // After the 22-byte placeable header and the 18-byte standard header, one bitmap record begins
    // at byte 40. Its size, function, raster operation and six zero words put the bitmap at 40 + 4
    // + 2 + 4 + 12 = 62.
    std::vector<std::uint8_t> m;
    auto u16 = [&](std::uint16_t v) { m.push_back(v & 0xFF); m.push_back(v >> 8); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    u32(0x9AC6CDD7);
    for (int i = 0; i < 9; ++i) u16(0);  // bounds, units per inch, reserved, checksum
    for (std::uint16_t v : {1, 9, 0x0300}) u16(v);
    u32(0); u16(0); u32(0); u16(0);  // sizes are not checked
    // The bitmap takes 56 bytes: a 40-byte header, two 4-byte palette entries and two rows padded
    // to four bytes. That is 28 words, making the record 3 + 2 + 6 + 28 = 39 words.
    const std::size_t dibWords = (40 + 8 + 2 * 4) / 2;
    u32(3 + 2 + 6 + dibWords);
    u16(0x0940);
    u32(0x00CC0020);
    for (int i = 0; i < 6; ++i) u16(0);
    // Width 3 and height -2; the negative height stores the rows top-down.
    for (std::uint32_t v : {40u, 3u, static_cast<std::uint32_t>(-2)}) u32(v);
    u16(1); u16(1);
    for (int i = 0; i < 6; ++i) u32(0);
    m.insert(m.end(), {0x00, 0x00, 0xFF, 0, 0xFF, 0x80, 0x00, 0});  // red, then (0, 0x80, 0xFF) in B, G, R order
    // The high bit is the leftmost pixel. The top row 101 picks entries 1, 0, 1 and the bottom row
    // 010 picks 0, 1, 0, giving the blue, red alternation expected below.
    m.insert(m.end(), {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0});
    u32(3); u16(0);
    return m;
}

TEST(MetafileBitmap, PaletteTopDownAndFaults) {
    const std::vector<std::uint8_t> m = twoColourMetafile();
    auto bitmap = decodeMetafileBitmap(m);
    ASSERT_TRUE(bitmap) << bitmap.rejection().describe();
    const std::vector<std::uint8_t> blue{0, 0x80, 0xFF}, red{0xFF, 0, 0};
    std::vector<std::uint8_t> expected;
    for (const auto* c : {&blue, &red, &blue, &red, &blue, &red}) expected.insert(expected.end(), c->begin(), c->end());
    EXPECT_EQ(bitmap->width, 3);
    EXPECT_EQ(bitmap->height, 2);
    EXPECT_EQ(bitmap->rgb, expected);

    struct Fault {
        std::size_t at;
        std::uint8_t value;
        const char* rule;
    };
    const std::size_t dib = 22 + 18 + 6 + 4 + 12;
    // At dib + 14 the bit count becomes 16, and at dib + 16 the compression becomes 1. At dib + 4
    // the width 3 becomes 0. At byte 40 the record size 39 becomes 255 words, more than the data.
    const Fault faults[] = {
        {dib + 14, 16, "bitmap-depth"},
        {dib + 16, 1, "bitmap-compression"},
        {dib + 4, 0, "bitmap-size"},
        {22 + 18, 0xFF, "metafile-record-size"},
        {22 + 18 + 4, 0x41, "metafile-no-bitmap"},  // no longer a bitmap record; the next is the end
    };
    for (const Fault& f : faults) {
        std::vector<std::uint8_t> broken = m;
        broken[f.at] = f.value;
        auto r = decodeMetafileBitmap(broken);
        ASSERT_FALSE(r) << f.rule;
        EXPECT_EQ(r.rejection().rule, f.rule);
    }
    // Cutting 10 bytes removes the 6-byte end record and the last 4 pixel bytes, so the bitmap
    // record claims more than remains.
    EXPECT_EQ(decodeMetafileBitmap(Bytes(m).first(m.size() - 10)).rejection().rule, "metafile-record-size");
}

// Headers cut short or claiming more than there is are refused at a byte of
// the input, and a height of -2^31 (whose magnitude an int cannot hold) is
// out of range like any other.
TEST(MetafileBitmap, ExtremeHeadersAreRefusedInsideTheInput) {
    const std::vector<std::uint8_t> m = twoColourMetafile();
    const std::size_t dib = 22 + 18 + 6 + 4 + 12;
    std::vector<std::uint8_t> longHeader = m;
    // Bytes 24 and 25 hold the standard header's size in words, which becomes 65535.
    longHeader[22 + 2] = 0xFF;
    longHeader[22 + 3] = 0xFF;
    std::vector<std::uint8_t> lowestHeight = m;
    test::put32(lowestHeight, dib + 8, 0x80000000);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* rule;
    } cases[] = {
        {"placeable header cut short", {m.begin(), m.begin() + 10}, "metafile-header"},
        {"header of 65535 words", longHeader, "metafile-header"},
        {"height -2^31", lowestHeight, "bitmap-size"},
    };
    // Every refusal must point at a byte inside the input given, even for the header cut to 10
    // bytes.
    for (const auto& c : cases) {
        const auto r = decodeMetafileBitmap(c.bytes);
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.rejection().rule, c.rule) << c.name;
        EXPECT_LE(r.rejection().offset, c.bytes.size()) << c.name;
    }
}

}  // namespace
}  // namespace kestrava::media
