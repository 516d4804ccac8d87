// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Property values: the per-type tables, the encodings and the writer's mirror.
#include <gtest/gtest.h>

#include <stdexcept>

#include <functional>

#include "base/write_refused.h"
#include "forms/properties.h"
#include "forms/property_walk.h"
#include "forms/rules.h"
#include "forms/stream.h"
#include "forms/testing/sample_trees.h"
#include "forms/writer.h"

namespace kestrava::forms {
namespace {

using Buffer = std::vector<std::uint8_t>;

// Looks up the value stored for opcode and returns it as encoding T. A missing opcode, or a value
// holding another alternative, records a test failure and returns a default T, so the calling test
// can go on.
template <class T>
T valueOf(const std::vector<Property>& properties, std::uint8_t opcode) {
    const Value* value = findValue(properties, opcode);
    EXPECT_NE(value, nullptr) << int(opcode);
    if (!value || !std::holds_alternative<T>(*value)) {
        ADD_FAILURE() << "opcode " << int(opcode) << " holds another encoding";
        return T{};
    }
    return std::get<T>(*value);
}

// Every value of a record's property bytes, as the reader keeps them. The
// values view `bytes`, which must outlive them.
Result<void> walkInto(ControlType type, Bytes bytes, std::size_t baseOffset, std::vector<Property>& values) {
    // Walks from offset 0 of bytes and appends one Property per decoded value, in the order the
    // walk gives them. baseOffset only shifts the offsets named in a rejection: base 100 with a
    // bad opcode at byte 9 is reported at 109.
    return walkProperties(type, bytes, baseOffset,
                          [&](std::uint8_t opcode, const auto& value) { values.emplace_back(opcode, value); });
}

// Walks from base 0 and expects success, but still returns the values collected before any
// failure.
std::vector<Property> decodeOk(ControlType type, Bytes bytes) {
    std::vector<Property> values;
    const auto walked = walkInto(type, bytes, 0, values);
    EXPECT_TRUE(walked.ok()) << walked.rejection().describe();
    return values;
}

TEST(PropertyTables, OneOpcodeMeansDifferentThingsInDifferentTypes) {
    // 0x24: the link topic string of a window, a one-byte setting of a text box or picture box.
    const Buffer topic = {0x24, 0x05, 0x00, 'F', 'o', 'r', 'm', '1', 0x00};
    EXPECT_TRUE(std::ranges::equal(valueOf<Text>(decodeOk(ControlType::Window, topic), 0x24).bytes,
                                   std::string_view("Form1")));
    // In a text box, 0x24 takes a single byte (here 1) and 0x2D is an on/off byte (here 0xFF).
    const Buffer setting = {0x24, 0x01, 0x2D, 0xFF};
    const auto box = decodeOk(ControlType::TextBox, setting);
    EXPECT_EQ(valueOf<Small>(box, 0x24).value, 1);
    EXPECT_TRUE(valueOf<OnOff>(box, 0x2D).on());
    // In a picture box, 0x2D is a one-byte Small instead.
    const Buffer pictureBytes = {0x24, 0x00, 0x2D, 0x00};
    const auto picture = decodeOk(ControlType::PictureBox, pictureBytes);
    EXPECT_EQ(valueOf<Small>(picture, 0x2D).value, 0);
    // 0x2D: the whole embedded object in an OLE container.
    Buffer object = {0x2D, 24, 0, 3, 0, 0, 0};
    for (int i = 0; i < 16; ++i) object.push_back(static_cast<std::uint8_t>(i));
    object.insert(object.end(), {0, 0, 0xAA, 0xBB, 0xCC});
    const auto ole = valueOf<ObjectData>(decodeOk(ControlType::OleContainer, object), 0x2D);
    EXPECT_EQ(ole.firstTime, 0x0706050403020100ull);
    EXPECT_EQ(ole.secondTime, 0x0F0E0D0C0B0A0908ull);
    EXPECT_EQ(ole.compoundFile.size(), 3u);
    // 1 opcode byte plus 24 header bytes puts the data at byte 25, and it is a view into object,
    // not a copy.
    EXPECT_EQ(ole.compoundFile.data(), object.data() + 25);
}

// For each listed type, every table entry must be found by its opcode and, when it has a keyword,
// by that keyword; no opcode may appear twice in one table.
TEST(PropertyTables, EveryTypeListsItsOpcodesOnceAndFindsThem) {
    for (auto type : {ControlType::PictureBox, ControlType::Label, ControlType::TextBox, ControlType::Frame,
                      ControlType::CommandButton, ControlType::Window, ControlType::OleContainer}) {
        const auto table = propertyTable(type);
        ASSERT_FALSE(table.empty());
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(findProperty(type, table[i].opcode), &table[i]);
            if (!table[i].keyword.empty()) {
                EXPECT_EQ(findPropertyByKeyword(type, table[i].keyword), &table[i]);
            }
            for (std::size_t k = i + 1; k < table.size(); ++k) EXPECT_NE(table[i].opcode, table[k].opcode);
        }
    }
    // 0x13 is absent from the label table, the same opcode the broken-walk test uses.
    EXPECT_EQ(findProperty(ControlType::Label, 0x13), nullptr);
    // Unnamed settings are written by opcode; a keyword belongs to its own type only.
    EXPECT_EQ(findPropertyByKeyword(ControlType::TextBox, ""), nullptr);
    EXPECT_EQ(findPropertyByKeyword(ControlType::Label, "caption"), nullptr);
    EXPECT_EQ(propertyTable(ControlType::Window).size(), 14u);
}

TEST(Encodings, SignedRectanglesAndNumbers) {
    // picOptions members lie at left -20000: bytes E0 B1.
    const Buffer picture = {0x05, 0xE0, 0xB1, 0xE0, 0x01, 0x35, 0x16, 0xC4, 0x0E, 0x02, 0x03, 0x00};
    const auto p = decodeOk(ControlType::PictureBox, picture);
    // The other bytes give E0 01 = 480, 35 16 = 5685 and C4 0E = 3780, each a signed u16; then
    // opcode 0x02 with the u16 value 3.
    EXPECT_EQ(valueOf<ControlRect>(p, 0x05), (ControlRect{-20000, 480, 5685, 3780}));
    EXPECT_EQ(valueOf<Number16>(p, 0x02).value, 3);
    // A window rectangle holds four signed u32s: A1 04 = 1185, FF FF FF FF = -1, BC 25 = 9660 and
    // 10 16 = 5648.
    const Buffer window = {0x35, 0xA1, 0x04, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xBC, 0x25, 0, 0, 0x10, 0x16, 0, 0};
    EXPECT_EQ(valueOf<WindowRect>(decodeOk(ControlType::Window, window), 0x35), (WindowRect{1185, -1, 9660, 5648}));
    // A tab index of 0 is stored, and on/off keeps its raw byte.
    const Buffer labelBytes = {0x12, 0x00, 0x00};
    const auto label = decodeOk(ControlType::Label, labelBytes);
    EXPECT_EQ(valueOf<Number16>(label, 0x12).value, 0);
    const Buffer buttonBytes = {0x14, 0x01};
    EXPECT_EQ(valueOf<OnOff>(decodeOk(ControlType::CommandButton, buttonBytes), 0x14).raw, 1);
}

TEST(Encodings, LongTextDecodesWhole) {
    auto text = testing::sampleText(7996, 80, 5);
    text[100] = 0x09;  // tabs pass as they are
    // Opcode 0x0B with a u16 count of 0x1F3C = 7996, then the text and its zero terminator.
    Buffer bytes = {0x0B, 0x3C, 0x1F};
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    const auto decoded = valueOf<Text>(decodeOk(ControlType::TextBox, bytes), 0x0B);
    EXPECT_EQ(decoded.bytes.size(), 7996u);
    EXPECT_TRUE(std::ranges::equal(decoded.bytes, text));
    // The sample text ends in CR LF, and those bytes come through the decode unchanged.
    EXPECT_EQ(text[7994], 0x0D);
    EXPECT_EQ(text[7995], 0x0A);
}

TEST(Encodings, FontAndPictureKinds) {
    // 0x2E, a version byte 01, then u16 178, one byte 0, u16 0x02BC = 700, u32 0x022CA4 = 142500,
    // a one-byte name length of 17 and the name: 29 bytes in all.
    const Buffer font = {0x2E, 0x01, 0xB2, 0x00, 0x00, 0xBC, 0x02, 0xA4, 0x2C, 0x02, 0x00, 17,
                         'S', 'i', 'm', 'p', 'l', 'i', 'f', 'i', 'e', 'd', ' ', 'A', 'r', 'a', 'b', 'i', 'c'};
    EXPECT_EQ(font.size(), 29u);
    EXPECT_EQ(valueOf<Font>(decodeOk(ControlType::TextBox, font), 0x2E),
              (Font{178, 0, 700, 142500, "Simplified Arabic"}));

    // Builds a 0x21 picture: a u32 total of image size + 8, the tag 6C 74 00 00, a u32 image
    // length, then the image bytes. The kind follows the image's first bytes: FF D8 FF gives Jpeg,
    // 00 00 01 00 gives Icon, anything else gives Other.
    auto picture = [](std::initializer_list<std::uint8_t> image) {
        Buffer b = {0x21, static_cast<std::uint8_t>(image.size() + 8), 0, 0, 0, 0x6C, 0x74, 0, 0,
                    static_cast<std::uint8_t>(image.size()), 0, 0, 0};
        b.insert(b.end(), image);
        return b;
    };
    EXPECT_EQ(valueOf<Picture>(decodeOk(ControlType::Window, picture({0xFF, 0xD8, 0xFF})), 0x21).kind, ImageKind::Jpeg);
    EXPECT_EQ(valueOf<Picture>(decodeOk(ControlType::Window, picture({0, 0, 1, 0})), 0x21).kind, ImageKind::Icon);
    EXPECT_EQ(valueOf<Picture>(decodeOk(ControlType::Window, picture({0x89, 'P'})), 0x21).kind, ImageKind::Other);
    // An empty image still decodes, with a total of exactly 8 and an empty view.
    EXPECT_EQ(valueOf<Picture>(decodeOk(ControlType::Window, picture({})), 0x21).image.size(), 0u);
}

TEST(Encodings, Form1WindowRecordInStoredOrder) {
    const auto sample = testing::form1Tree();
    // Writes the sample tree and reads it back, so the root's values come out in their stored
    // order.
    const Buffer bytes = sample.write();
    auto stream = readStream(bytes);
    ASSERT_TRUE(stream.ok()) << stream.rejection().describe();
    const std::vector<Property> p(stream->root.values().begin(), stream->root.values().end());
    std::vector<std::uint8_t> opcodes;
    for (const Property& property : p) opcodes.push_back(property.opcode);
    // 0x42 follows 0x19 out of ascending order; picture and icon come before the link topic.
    EXPECT_EQ(opcodes, (std::vector<std::uint8_t>{0x01, 0x19, 0x42, 0x21, 0x23, 0x24, 0x26, 0x35}));
    const auto picture = valueOf<Picture>(p, 0x21);
    // The stored total counts the 8 bytes of tag and length plus the image, so the image itself is
    // 225,433 bytes.
    EXPECT_EQ(picture.image.size() + 8, 225'441u);
    EXPECT_TRUE(std::ranges::equal(picture.image.first(4), Buffer{0xFF, 0xD8, 0xFF, 0xE0}));
    EXPECT_EQ(valueOf<Picture>(p, 0x23).image.size() + 8, 1'086u);
    EXPECT_EQ(valueOf<Picture>(p, 0x23).kind, ImageKind::Icon);
    EXPECT_EQ(valueOf<WindowRect>(p, 0x35), (WindowRect{1185, 1470, 9660, 5640}));
    // Each hotspot record: 05, 12, 1F; the three short-named ones 30 bytes long.
    for (const Record& label : stream->root.children) {
        EXPECT_EQ(label.type, ControlType::Label);
        // The short-named hotspot labels are those whose name has six characters.
        if (label.name.size() == 6) {
            EXPECT_EQ(label.length, 30u) << label.name;
        }
    }
}

// Each record of a read stream holds the values of its own property bytes,
// in stored order; a broken value stops the walk after the values before it.
TEST(Encodings, RecordsHoldTheirOwnValues) {
    const Buffer bytes = testing::options12Tree().write();
    auto stream = readStream(bytes);
    ASSERT_TRUE(stream.ok()) << stream.rejection().describe();
    // Recurses through the whole tree, re-walking each record's own property bytes at its own
    // offset.
    std::function<void(const Record&)> compare = [&](const Record& r) {
        std::vector<Property> walked;
        EXPECT_TRUE(walkInto(r.type, r.properties, r.propertiesOffset, walked).ok()) << r.name;
        EXPECT_FALSE(walked.empty()) << r.name;
        // The values the reader kept must equal a fresh walk of the same bytes, element by element
        // and in order.
        EXPECT_TRUE(std::ranges::equal(r.values(), walked)) << r.name;
        for (const Record& child : r.children) compare(child);
    };
    compare(stream->root);

    // A label's rectangle, then opcode 0x13, which labels do not have.
    const Buffer broken = {0x05, 1, 0, 2, 0, 3, 0, 4, 0, 0x13, 0x00};
    std::vector<Property> walked;
    const auto walk = walkInto(ControlType::Label, broken, 100, walked);
    ASSERT_FALSE(walk.ok());
    // Only the rectangle decoded before the bad opcode is kept.
    EXPECT_EQ(walked.size(), 1u);
    EXPECT_EQ(walk.rejection().rule, rule::kUnknownOpcode);
    EXPECT_EQ(walk.rejection().offset, 109u);
}

TEST(Writer, EncodesEveryEncodingAsItDecodes) {
    const std::uint8_t image[] = {0, 0, 1, 0, 9};
    const std::uint8_t file[] = {1, 2, 3};
    const std::uint8_t caption[] = {0xC7, 0xE1, 0x09, 0x0D, 0x0A};
    // The caption has bytes above 0x7F, a tab and CR LF, the on/off value is 0xFF, and the window
    // rectangle has negative fields.
    const std::vector<Property> window = {
        {0x01, Text{caption}}, {0x03, Colour{0x00F7ECEE}}, {0x19, Number16{1}}, {0x42, Small{0}},
        {0x23, Picture{ImageKind::Icon, image}}, {0x26, OnOff{0xFF}}, {0x35, WindowRect{-1, 2, -3, 4}}};
    const std::vector<Property> box = {{0x04, ControlRect{-20000, 1, 2, 32767}},
                                       {0x2E, Font{178, 1, 400, 90000, "Arial"}}};
    const std::vector<Property> ole = {{0x2D, ObjectData{5, 6, 0, file}}};
    for (const auto& [type, properties] : {std::pair{ControlType::Window, window},
                                          std::pair{ControlType::TextBox, box},
                                          std::pair{ControlType::OleContainer, ole}}) {
        const Buffer bytes = encodeProperties(properties, type);
        // Decoding the written bytes must give back exactly the properties that were written.
        EXPECT_EQ(decodeOk(type, bytes), properties);
    }
    // One opcode byte, the 24-byte object header, then the three data bytes.
    EXPECT_EQ(encodeProperties(ole, ControlType::OleContainer).size(), 1u + 24u + 3u);
}

TEST(Writer, RefusesWhatCannotBeStored) {
    // Throws for opcode 0x13, which labels lack, and for 0x12 given as Small when a label stores
    // it as Number16. It also throws for a 65,536-byte text, one more than a u16 count can hold,
    // and a 256-byte font name, one more than its one-byte length allows.
    EXPECT_THROW(encodeProperties({{0x13, Number16{1}}}, ControlType::Label), WriteRefused);
    EXPECT_THROW(encodeProperties({{0x12, Small{1}}}, ControlType::Label), WriteRefused);
    const Buffer tooLong(65536, 'a');
    EXPECT_THROW(encodeProperties({{0x0B, Text{tooLong}}}, ControlType::TextBox), WriteRefused);
    const std::string longName(256, 'n');
    EXPECT_THROW(encodeProperties({{0x2E, Font{0, 0, 0, 0, longName}}}, ControlType::TextBox), WriteRefused);
}

}  // namespace
}  // namespace kestrava::forms
