// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Streams shaped like the program's windows survive writing and reading
// unchanged, in both directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "forms/stream.h"
#include "forms/testing/sample_trees.h"
#include "forms/writer.h"

namespace kestrava::forms {
namespace {

using testing::SampleTree;

// Pairs the parsed Stream with the Node tree decoded from it. The Stream gives record offsets,
// lengths, ids and nesting, and the tree gives the values, so a test can check both from one read.
struct ReadBack {
    Stream stream;
    StreamTree tree;
};

// On a rejection this records a non-fatal failure with the rejection's description and returns an
// empty ReadBack. The test then goes on and its later expectations fail, rather than reaching into
// a missing stream. The picture check below shows that decoded values can point into `bytes`, so
// the caller keeps `bytes` alive while it uses the result.
ReadBack readBack(const std::vector<std::uint8_t>& bytes) {
    auto stream = readStream(bytes);
    EXPECT_TRUE(stream.ok()) << stream.rejection().describe();
    if (!stream) return {};
    auto tree = decodeTree(*stream);
    return {std::move(stream).value(), std::move(tree)};
}

// read(write(t)) == t and write(read(s)) == s, byte for byte.
void expectRoundTrip(const SampleTree& sample, const ReadBack& back, const std::vector<std::uint8_t>& bytes) {
    // The first check covers reading. The second writes the decoded tree again and compares it
    // with the original bytes, so any byte the writer would place differently fails here.
    EXPECT_EQ(back.tree, sample.tree);
    EXPECT_EQ(writeStream(back.tree), bytes);
}

// The last `n` bytes of `bytes`, where `n` must not exceed its size; for example, tail(bytes, 2)
// gives the two codes that close a stream.
std::vector<std::uint8_t> tail(const std::vector<std::uint8_t>& bytes, std::size_t n) {
    return {bytes.end() - static_cast<std::ptrdiff_t>(n), bytes.end()};
}

TEST(RoundTrip, Form1OneLargeRecordAndFifteenLabels) {
    const SampleTree sample = testing::form1Tree();
    const auto bytes = sample.write();
    const ReadBack back = readBack(bytes);
    expectRoundTrip(sample, back, bytes);

    // Sixteen records are the window and fifteen controls, all directly under it (nesting 1). The
    // window has id 0 and ids follow first appearance of a name, so fifteen distinct names end at
    // 15.
    EXPECT_EQ(back.stream.recordCount(), 16u);
    EXPECT_EQ(back.stream.deepestNesting(), 1u);
    EXPECT_EQ(back.stream.header.highestControlId, 15);
    // Caption "Tessavorn" (12 bytes with its count, zero and opcode) instead of
    // a 16-byte one: the window record is 226,597 bytes.
    EXPECT_EQ(back.stream.root.length, 226'601u - 3u);
    // One 0x02 closes the single level of controls, then the end code 0x04 follows.
    EXPECT_EQ(tail(bytes, 2), (std::vector<std::uint8_t>{0x02, 0x04}));
    // The last hotspot in record order is mnuViewOptions with tab index 0, stored.
    const Record& last = back.stream.root.children.back();
    EXPECT_EQ(last.name, "mnuViewOptions");
    EXPECT_EQ(last.controlId, 15);
    // Values are views into the stream, not copies.
    const auto* picture = std::get_if<Picture>(findValue(back.tree.root.properties, 0x21));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->kind, ImageKind::Jpeg);
    EXPECT_EQ(picture->image.size(), 225'433u);
    // These two bounds show that the image's bytes lie inside the written buffer, so the decoded
    // tree refers to `bytes` rather than to storage of its own.
    EXPECT_GE(picture->image.data(), bytes.data());
    EXPECT_LE(picture->image.data() + picture->image.size(), bytes.data() + bytes.size());
}

TEST(RoundTrip, ChapterWindowWithPictureBoxArray) {
    // Both tab patterns must give the same record count, nesting, ids and array layout.
    for (auto tabs : {testing::TabPattern::A, testing::TabPattern::B}) {
        testing::ChapterOptions options;
        options.tabs = tabs;
        const SampleTree sample = testing::chapterTree(options);
        const auto bytes = sample.write();
        const ReadBack back = readBack(bytes);
        expectRoundTrip(sample, back, bytes);

        EXPECT_EQ(back.stream.recordCount(), 14u);
        EXPECT_EQ(back.stream.deepestNesting(), 2u);
        EXPECT_EQ(back.stream.header.highestControlId, 11);
        std::vector<std::uint16_t> indices;
        for (const Record& r : back.stream.root.children) {
            // The three picOptions records form one control array. They share control id 7 because
            // ids go by first appearance of a name, each carries an index, and each has the high
            // bit of its fourth byte set.
            if (r.name != "picOptions") continue;
            EXPECT_EQ(r.length, 46u);
            EXPECT_EQ(r.controlId, 7);
            ASSERT_TRUE(r.index.has_value());
            indices.push_back(*r.index);
            EXPECT_EQ(bytes[r.offset + 3] & 0x80, 0x80);
        }
        // The array members are stored from the highest index down.
        EXPECT_EQ(indices, (std::vector<std::uint16_t>{3, 2, 1}));
        EXPECT_EQ(tail(bytes, 2), (std::vector<std::uint8_t>{0x02, 0x04}));
    }
}

TEST(RoundTrip, Options12ClosesThreeContainersThenContinuesOnTheWindow) {
    const SampleTree sample = testing::options12Tree();
    const auto bytes = sample.write();
    const ReadBack back = readBack(bytes);
    expectRoundTrip(sample, back, bytes);

    // OLE1 sits four levels below the window (picture1, two containers inside it, then OLE1),
    // which gives the deepest nesting of 4.
    EXPECT_EQ(back.stream.recordCount(), 17u);
    EXPECT_EQ(back.stream.deepestNesting(), 4u);
    EXPECT_EQ(back.stream.header.highestControlId, 14);
    const Record& label = back.stream.root.children.back();
    EXPECT_EQ(label.name, "Label1");
    // 02 02 02 03 lies right before Label1's record.
    const std::vector<std::uint8_t> codes(bytes.begin() + static_cast<std::ptrdiff_t>(label.offset) - 4,
                                          bytes.begin() + static_cast<std::ptrdiff_t>(label.offset));
    // Three 0x02 codes close the containers of the deep branch, and 0x03 continues on the window,
    // so Label1 is read as the window's child again.
    EXPECT_EQ(codes, (std::vector<std::uint8_t>{0x02, 0x02, 0x02, 0x03}));
    // Both containers carry the same object, header included.
    const Record& picture1 = back.stream.root.children[6];
    const Record& ole1 = picture1.children.at(0).children.at(0).children.at(0);
    const Record& ole2 = back.stream.root.children[0].children.at(0);
    EXPECT_EQ(ole1.name, "OLE1");
    EXPECT_EQ(ole2.name, "OLE2");
    // The dereference assumes OLE1 holds a 0x2D value; std::get throws if that value is not
    // ObjectData.
    const auto object = std::get<ObjectData>(*findValue(ole1.values(), 0x2D));
    // The 24 bytes added to the compound file's size cover the object's header, so the tail of
    // each record's property bytes takes header and file together. ASSERT_GE keeps last() within
    // OLE2's bytes.
    const std::size_t stored = 24 + object.compoundFile.size();
    ASSERT_GE(ole2.properties.size(), stored);
    EXPECT_TRUE(std::ranges::equal(ole1.properties.last(stored), ole2.properties.last(stored)));
}

TEST(RoundTrip, Options13EndsByClosingThreeContainers) {
    const SampleTree sample = testing::options13Tree();
    const auto bytes = sample.write();
    const ReadBack back = readBack(bytes);
    expectRoundTrip(sample, back, bytes);
    EXPECT_EQ(back.stream.recordCount(), 15u);
    EXPECT_EQ(back.stream.deepestNesting(), 3u);
    EXPECT_EQ(back.stream.header.highestControlId, 12);
    // Here the deepest branch is still open at the end, so three 0x02 codes close it directly
    // before the end code.
    EXPECT_EQ(tail(bytes, 4), (std::vector<std::uint8_t>{0x02, 0x02, 0x02, 0x04}));
}

TEST(RoundTrip, WindowWithoutControls) {
    SampleTree sample = testing::form1Tree();
    // Dropping every control leaves only the window record, which must still round-trip and end
    // with 0x04.
    sample.tree.root.children.clear();
    const auto bytes = sample.write();
    const ReadBack back = readBack(bytes);
    expectRoundTrip(sample, back, bytes);
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes.back(), 0x04);
}

// The window's own record read alone gives the same values as a whole read,
// and the first record's faults are found the same way.
TEST(WindowRecord, ReadsTheWindowAloneAsTheWholeReadDoes) {
    // readWindowRecord stops after the window's own record: it gives no children and one record,
    // but the same values as the window record of a whole read.
    const auto bytes = testing::options12Tree().write();
    const ReadBack whole = readBack(bytes);
    auto alone = readWindowRecord(bytes);
    ASSERT_TRUE(alone.ok()) << alone.rejection().describe();
    EXPECT_EQ(alone->root.name, "frmOptions12");
    EXPECT_TRUE(alone->root.children.empty());
    EXPECT_EQ(alone->recordCount(), 1u);
    EXPECT_TRUE(std::ranges::equal(alone->root.values(), whole.stream.root.values()));

    auto broken = bytes;
    // The window has id 0, so an id of 1 must be rejected by both readers under the same rule. A
    // stream cut three bytes past the header must also be rejected.
    broken[kStreamHeaderSize + 4] = 1;  // the window record's id
    auto rejected = readWindowRecord(broken);
    ASSERT_FALSE(rejected.ok());
    EXPECT_EQ(rejected.rejection().rule, readStream(broken).rejection().rule);
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + kStreamHeaderSize + 3);
    EXPECT_FALSE(readWindowRecord(cut).ok());
}

// A copy owns its own records and values: its tree stays whole after the
// stream it was copied from is gone, whether copied or assigned.
TEST(RoundTrip, CopiedStreamOutlivesItsOriginal) {
    const SampleTree sample = testing::options12Tree();
    const auto bytes = sample.write();
    // Holding the Stream in a unique_ptr lets reset() end its lifetime while the copies are still
    // checked.
    auto original = std::make_unique<Stream>(std::move(readStream(bytes)).value());
    Stream copied(*original);
    Stream assigned;
    assigned = *original;
    for (const Stream* stream : {&copied, &assigned}) {
        // Different data pointers for the window's values and the last control's values show that
        // each copy holds its own storage.
        EXPECT_NE(stream->root.values().data(), original->root.values().data());
        EXPECT_NE(stream->root.children.back().values().data(), original->root.children.back().values().data());
    }
    original.reset();
    for (const Stream* stream : {&copied, &assigned}) {
        EXPECT_EQ(stream->recordCount(), 17u);
        EXPECT_EQ(stream->deepestNesting(), 4u);
        EXPECT_EQ(decodeTree(*stream), sample.tree);
        const auto& children = stream->root.children;
        // Element access on the copied children still behaves: back() is the last element, and
        // at() past the end throws.
        EXPECT_EQ(&children.back(), &children[children.size() - 1]);
        EXPECT_THROW(children.at(children.size()), std::out_of_range);
    }
}

TEST(RoundTrip, CatalogueImageLocatesEveryStream) {
    const auto trees = testing::catalogueTrees();
    const auto image = testing::catalogueImage(trees);
    std::size_t total = 0;
    // Each stream the image locates must equal the bytes its tree writes. It must also parse,
    // carry the window GUID its directory entry gives, and decode to that tree.
    for (std::uint32_t i = 0; i < trees.size(); ++i) {
        auto bytes = locateStream(image, 0, i);
        ASSERT_TRUE(bytes.ok()) << bytes.rejection().describe();
        total += bytes->size();
        const auto expected = trees[i].write();
        EXPECT_TRUE(std::ranges::equal(*bytes, expected));
        auto stream = readStream(*bytes);
        ASSERT_TRUE(stream.ok()) << stream.rejection().describe();
        EXPECT_EQ(stream->header.windowGuid, readDirectoryEntry(image, 0, i)->windowGuid);
        EXPECT_EQ(decodeTree(*stream), trees[i].tree);
    }
    // The summed stream sizes must fall between these bounds, so an image whose streams came out
    // empty or cut short fails here.
    EXPECT_GT(total, 950'000u);
    EXPECT_LT(total, 1'100'000u);
}

}  // namespace
}  // namespace kestrava::forms
