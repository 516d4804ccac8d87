// Reading into a Stream that is reused from one read to the next, and the
// form of reading that hands every value to the caller as it is checked.
#include <gtest/gtest.h>

#include <vector>

#include "forms/property_walk.h"
#include "forms/stream.h"
#include "forms/stream_reading.h"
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
    auto tree = decodeTree(stream);
    EXPECT_TRUE(tree.ok()) << tree.rejection().describe();
    return tree ? std::move(tree).value() : StreamTree{};
}

void collect(const Record& r, std::vector<Property>& out) {
    ASSERT_TRUE(forEachProperty(r.type, r.properties, r.propertiesOffset,
                                [&](const Property& p) { out.push_back(p); }).ok());
    for (const Record& child : r.children) collect(child, out);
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

// The values handed out while reading are the values of every record in
// record order; a broken value is rejected as readStream rejects it, after
// the values before it.
TEST(StreamReuse, ValuesHandedOutWhileReading) {
    const auto streams = catalogueStreams();
    Stream stream;
    for (const auto& bytes : streams) {
        std::vector<Property> seen;
        ASSERT_TRUE(readStream(bytes, stream, [&](const Property& p) { seen.push_back(p); }).ok());
        std::vector<Property> expected;
        collect(stream.root, expected);
        EXPECT_EQ(seen, expected);
    }

    auto bytes = streams[2];
    auto fresh = readStream(bytes);
    ASSERT_TRUE(fresh.ok());
    const Record& broken = fresh->root.children.front();
    // The window's own values come before its first control's.
    std::size_t valuesBefore = 0;
    ASSERT_TRUE(forEachProperty(fresh->root.type, fresh->root.properties, fresh->root.propertiesOffset,
                                [&](const Property&) { ++valuesBefore; }).ok());
    ASSERT_GT(valuesBefore, 0u);
    bytes[broken.propertiesOffset] = 0xFE;  // an opcode no control has

    std::size_t seen = 0;
    const auto read = readStream(bytes, stream, [&](const Property&) { ++seen; });
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.rejection().describe(), readStream(bytes).rejection().describe());
    EXPECT_EQ(seen, valuesBefore);
}

}  // namespace
}  // namespace kestrava::forms
