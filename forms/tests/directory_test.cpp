// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window directory and the program image laid out around it.
#include <gtest/gtest.h>

#include "base/testing/stored_values.h"
#include "forms/directory.h"
#include "forms/rules.h"

namespace kestrava::forms {
namespace {

// Builds a three-stream image with writeImage. Stream i gets a GUID whose first byte is 0xA0 + i
// and a class size of 0x580 + i, so each directory entry can be checked against its own index.
struct Image {
    // Lengths 5, 2 and 4 need 3, 2 and 0 pad bytes to reach a multiple of four, so the image is
    // 240 + 8 + 4 + 4 = 256 bytes.
    std::vector<std::vector<std::uint8_t>> streams = {{1, 2, 3, 4, 5}, {6, 7}, {8, 9, 10, 11}};
    std::vector<std::uint8_t> bytes;
    Image() {
        std::vector<ImageStream> parts;
        for (std::size_t i = 0; i < streams.size(); ++i) {
            Guid g;
            g.bytes[0] = static_cast<std::uint8_t>(0xA0 + i);
            parts.push_back(ImageStream{g, 0x580u + static_cast<std::uint32_t>(i), streams[i]});
        }
        bytes = writeImage(parts);
    }
};

TEST(Directory, ImageHasDirectoryFirstThenAlignedZeroPaddedStreams) {
    const Image image;
    // 3 entries of 80 bytes; streams at 240, 248 (5 bytes + 3 zeros), 252 (2 + 2 zeros).
    const std::uint32_t expectedLocation[] = {240, 248, 252};
    ASSERT_EQ(image.bytes.size(), 256u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        // Reads entry i of the directory starting at base offset 0.
        auto entry = readDirectoryEntry(image.bytes, 0, i);
        ASSERT_TRUE(entry.ok()) << entry.rejection().describe();
        EXPECT_EQ(entry->windowGuid.bytes[0], 0xA0 + i);
        EXPECT_EQ(entry->classIndex, i);
        EXPECT_EQ(entry->classSize, 0x580u + i);
        EXPECT_EQ(entry->streamSize, image.streams[i].size());
        EXPECT_EQ(entry->streamLocation, expectedLocation[i]);
        // The field at 0x4C inside each 0x50-byte entry holds its own absolute offset, for example
        // 0x4C + 0x50 = 0x9C for entry 1.
        EXPECT_EQ(entry->fieldOffset, 0x4Cu + 0x50u * i);
        EXPECT_EQ(*storedU32(image.bytes, 0x50 * i + 0x4C), 0x4Cu + 0x50u * i);  // the field names its own place
        auto stream = locateStream(image.bytes, 0, i);
        ASSERT_TRUE(stream.ok());
        EXPECT_TRUE(std::ranges::equal(*stream, image.streams[i]));
        // The returned span points into image.bytes at the stream's location, so it stays valid
        // only while the image does.
        EXPECT_EQ(stream->data(), image.bytes.data() + expectedLocation[i]);  // a view, not a copy
    }
    // Bytes 245 to 247 are the pad after the first stream, and 250 to 251 the pad after the
    // second.
    EXPECT_EQ(image.bytes[245], 0);
    EXPECT_EQ(image.bytes[247], 0);
    EXPECT_EQ(image.bytes[250], 0);
    // Reserved fields are zero.
    for (std::size_t at : {0x14u, 0x23u, 0x2Cu, 0x3Fu, 0x44u, 0x47u}) EXPECT_EQ(image.bytes[at], 0) << at;
}

// Each case spoils one field of a fresh image, or asks for an entry that is not there, and expects
// locateStream to name the broken rule.
TEST(Directory, BrokenEntriesAreRejected) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> breakIt;
        std::uint32_t entry;
        std::string_view rule;
    };
    // Stores v little-endian in the four bytes starting at b[at].
    auto put = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    // Entry 1 starts at byte 80 and its stream at 248. A size of 9 at 0x40 would end at 257, one
    // past the 256-byte image; a location of 0xFFFFFFF0 at 0x48 starts far beyond it. Entry 4 lies
    // past the end of the directory.
    const Case cases[] = {
        {"entry past the image", [](auto&) {}, 4, rule::kDirectoryBounds},
        {"entry size 81", [&](auto& b) { put(b, 80, 81); }, 1, rule::kEntrySize},
        {"stream reaches past the image", [&](auto& b) { put(b, 80 + 0x40, 9); }, 1, rule::kStreamLocation},
        {"stream starts past the image", [&](auto& b) { put(b, 80 + 0x48, 0xFFFFFFF0u); }, 1, rule::kStreamLocation},
    };
    for (const Case& c : cases) {
        // A new image for each case, so that every break is tested alone.
        Image image;
        c.breakIt(image.bytes);
        auto result = locateStream(image.bytes, 0, c.entry);
        ASSERT_FALSE(result.ok()) << c.what;
        EXPECT_EQ(result.rejection().rule, c.rule) << c.what;
    }
    const Image image;
    // A base just past the end, and a base near SIZE_MAX with the largest index, must both be
    // refused; in the second, working out the entry's place from base plus index times 80 would
    // overflow size_t.
    EXPECT_FALSE(readDirectoryEntry(image.bytes, image.bytes.size() + 1, 0).ok());
    EXPECT_FALSE(readDirectoryEntry(image.bytes, SIZE_MAX - 10, 0xFFFFFFFFu).ok());
}

}  // namespace
}  // namespace kestrava::forms
