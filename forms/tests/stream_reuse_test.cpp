// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading into a Stream that is reused from one read to the next, records,
// values and all.
#include <gtest/gtest.h>

#include <vector>

#include "forms/property_walk.h"
#include "forms/stream.h"
#include "forms/testing/sample_trees.h"
#include "forms/writer.h"

namespace kestrava::forms {
namespace {

std::vector<std::vector<std::uint8_t>> catalogueStreams() {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& tree : testing::catalogueTrees()) out.push_back(tree.write());
    return out;
}

StreamTree treeOf(const Stream& stream) {
    return decodeTree(stream);
}

// The values of `r` and the records below it, in record order, walked
// afresh from their property bytes.
void walkAll(const Record& r, std::vector<Property>& out) {
    ASSERT_TRUE(walkProperties(r.type, r.properties, r.propertiesOffset,
                               [&](std::uint8_t opcode, const auto& value) { out.emplace_back(opcode, value); })
                    .ok());
    for (const Record& child : r.children) walkAll(child, out);
}

// The values the records of `r` and below hold, in record order.
void keptValues(const Record& r, std::vector<Property>& out) {
    out.insert(out.end(), r.values().begin(), r.values().end());
    for (const Record& child : r.children) keptValues(child, out);
}

// One Stream reads large and small windows in turn, with a rejected read in
// between, and each read gives what a fresh read gives.
TEST(StreamReuse, ReusedStreamReadsLikeAFreshOne) {
    const auto streams = catalogueStreams();
    auto broken = streams[1];
    broken[0] = 0x00;  // not the magic

    Stream reused;
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{0}, std::size_t{13}, std::size_t{2}}) {
        if (i == 13) {
            const auto read = readStream(broken, reused);
            ASSERT_FALSE(read.ok());
            EXPECT_EQ(read.rejection().describe(), readStream(broken).rejection().describe());
            continue;
        }
        ASSERT_TRUE(readStream(streams[i], reused).ok()) << "stream " << i;
        auto fresh = readStream(streams[i]);
        ASSERT_TRUE(fresh.ok());
        EXPECT_EQ(reused.recordCount(), fresh->recordCount());
        EXPECT_EQ(reused.header.windowGuid, fresh->header.windowGuid);
        EXPECT_EQ(treeOf(reused), treeOf(*fresh)) << "stream " << i;
    }
}

// A reused Stream keeps every record's values as a fresh walk of its bytes
// gives them. A read rejected part way through its values leaves none
// behind for the next read.
TEST(StreamReuse, ValuesKeptWhileReading) {
    const auto streams = catalogueStreams();
    Stream stream;
    for (const auto& bytes : streams) {
        ASSERT_TRUE(readStream(bytes, stream).ok());
        std::vector<Property> kept, walked;
        keptValues(stream.root, kept);
        walkAll(stream.root, walked);
        EXPECT_EQ(kept, walked);
    }

    auto broken = streams[2];
    auto fresh = readStream(broken);
    ASSERT_TRUE(fresh.ok());
    // The window's own values come before its first control's.
    ASSERT_FALSE(fresh->root.values().empty());
    broken[fresh->root.children.front().propertiesOffset] = 0xFE;  // an opcode no control has

    const auto read = readStream(broken, stream);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.rejection().describe(), readStream(broken).rejection().describe());
    ASSERT_TRUE(readStream(streams[1], stream).ok());
    std::vector<Property> kept, walked;
    keptValues(stream.root, kept);
    walkAll(stream.root, walked);
    EXPECT_EQ(kept, walked);
}

}  // namespace
}  // namespace kestrava::forms
