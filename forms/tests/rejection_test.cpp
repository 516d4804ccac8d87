// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One small stream per rule, made with the writer and then broken in one
// place: each is rejected with its rule named at the byte where it broke.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/testing/stored_values.h"
#include "forms/rules.h"
#include "forms/stream.h"
#include "forms/writer.h"

namespace kestrava::forms {
namespace {

using Buffer = std::vector<std::uint8_t>;

// A byte view over the characters of s without any terminator; s must outlive the view, which
// string literals do.
Bytes literal(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

const std::uint8_t kImage[] = {0xFF, 0xD8, 0xFF, 0xD9};
const std::uint8_t kObject[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Window W: caption, picture, rectangle. On it a frame F holding a text box T
// and an OLE container O; a button B; a label L; a picture box P(1).
StreamTree fixtureTree() {
    // The two GUIDs only need to be well formed; the reader checks the window type GUID, not
    // these.
    StreamTree t;
    t.windowGuid = *Guid::parse("{11111111-2222-3333-4444-555555555555}");
    t.interfaceGuid = *Guid::parse("{66666666-7777-8888-9999-AAAAAAAAAAAA}");
    t.root = Node{"W", ControlType::Window, std::nullopt,
                  {{0x01, Text{literal("Hi")}}, {0x19, Number16{1}}, {0x42, Small{0}},
                   {0x21, Picture{ImageKind::Jpeg, kImage}}, {0x35, WindowRect{1, 2, 3, 4}}},
                  {}};
    Node text{"T", ControlType::TextBox, std::nullopt,
              {{0x0B, Text{literal("abc")}}, {0x12, Number16{2}},
               {0x2E, Font{178, 0, 700, 142500, "Simplified Arabic"}}},
              {}};
    Node ole{"O", ControlType::OleContainer, std::nullopt,
             {{0x0F, Number16{3}}, {0x2D, ObjectData{1, 2, 0, kObject}}}, {}};
    Node frame{"F", ControlType::Frame, std::nullopt, {{0x05, ControlRect{1, 2, 3, 4}}}, {}};
    frame.children = {text, ole};
    Node button{"B", ControlType::CommandButton, std::nullopt,
                {{0x01, Text{literal("x")}}, {0x03, Colour{0x00FCF8F9}}}, {}};
    Node label{"L", ControlType::Label, std::nullopt,
               {{0x05, ControlRect{-1, 2, 3, 4}}, {0x12, Number16{0}}, {0x1F, Small{0}}}, {}};
    // The only node given an index; its record's length field carries the top bit 0x80000000, as
    // the cases that rewrite P's length keep.
    Node picture{"P", ControlType::PictureBox, std::uint16_t{1}, {{0x02, Number16{1}}}, {}};
    t.root.children = {frame, button, label, picture};
    return t;
}

// Where things lie in the fixture stream, found by reading it.
struct Places {
    Stream stream;
    // Depth-first search over the read tree for the record with this name; the name must be one in
    // the fixture.
    const Record& record(std::string_view name) const {
        const Record* found = nullptr;
        std::function<void(const Record&)> walk = [&](const Record& r) {
            if (r.name == name) found = &r;
            for (const Record& c : r.children) walk(c);
        };
        walk(stream.root);
        return *found;
    }
};

// Offset of the first occurrence of needle in b; a missing needle is reported as a test failure.
std::size_t find(const Buffer& b, std::initializer_list<std::uint8_t> needle) {
    auto it = std::search(b.begin(), b.end(), needle.begin(), needle.end());
    EXPECT_NE(it, b.end());
    return static_cast<std::size_t>(it - b.begin());
}

// Keeps the header's remaining length true after the stream's size changed.
void fixRemaining(Buffer& b) { storeU32(b.data() + 89, static_cast<std::uint32_t>(b.size() - 89)); }

// Breaks the stream; returns the offset at which the reader must report.
using Breaker = std::function<std::size_t(Buffer&, const Places&)>;

struct Case {
    const char* what;
    std::string_view rule;
    Breaker breakIt;
};

// Each breaker returns the offset the reader must blame. The header is 93 bytes: b[4] holds the
// highest control id, the window type GUID starts at 37, and the remaining length at 89 counts
// every byte from 89 to the end. Each record begins with a u32 length, then an id byte at +4, a
// u16 name length at +5, the name, a zero and the type byte.
const Case kCases[] = {
    {"shorter than its header", rule::kHeaderSize, [](Buffer& b, const Places&) { b.resize(92); return 0; }},
    {"magic differs", rule::kMagic, [](Buffer& b, const Places&) { b[1] = 0xCD; return 0; }},
    {"window type GUID differs", rule::kWindowTypeGuid, [](Buffer& b, const Places&) { b[40] ^= 1; return 37; }},
    {"reserved byte set", rule::kReservedBytes, [](Buffer& b, const Places&) { b[70] = 1; return 70; }},
    {"remaining length one too small", rule::kRemainingLength,
     [](Buffer& b, const Places&) { storeU32(b.data() + 89, static_cast<std::uint32_t>(b.size() - 90)); return 89; }},
    {"remaining length one too large", rule::kRemainingLength,
     [](Buffer& b, const Places&) { storeU32(b.data() + 89, static_cast<std::uint32_t>(b.size() - 88)); return 89; }},
    {"record runs past the stream", rule::kRecordPastEnd,
     [](Buffer& b, const Places& p) {
         const Record& r = p.record("B");
         // One byte more than remains from the record's start to the end of the stream.
         storeU32(b.data() + r.offset, static_cast<std::uint32_t>(b.size() - r.offset + 1));
         return r.offset;
     }},
    {"record too short for its fixed fields", rule::kRecordTooShort,
     [](Buffer& b, const Places& p) { storeU32(b.data() + p.record("L").offset, 9); return p.record("L").offset; }},
    {"indexed record too short for its fixed fields", rule::kRecordTooShort,
     [](Buffer& b, const Places& p) {
         // The top bit marks the indexed form; its low bits, 11, are too few for that form's fixed
         // fields.
         storeU32(b.data() + p.record("P").offset, 0x80000000u | 11);
         return p.record("P").offset;
     }},
    {"record's last byte not 0xFF", rule::kRecordTerminator,
     [](Buffer& b, const Places& p) {
         const Record& r = p.record("L");
         // Every record must end in 0xFF; the blame falls on that last byte.
         b[r.offset + r.length - 1] = 0xFE;
         return r.offset + r.length - 1;
     }},
    {"name reaches the terminator", rule::kNameLength,
     [](Buffer& b, const Places& p) {
         // For the one-letter name "L", a name length of 40 runs past the record's terminator.
         storeU16(b.data() + p.record("L").offset + 5, 40);
         return p.record("L").offset + 5;
     }},
    {"name not followed by zero", rule::kNameTerminator,
     [](Buffer& b, const Places& p) {
         // +7 is the 'L' and +8 the zero that must follow it.
         b[p.record("L").offset + 8] = 'x';
         return p.record("L").offset + 8;
     }},
    {"type byte unknown", rule::kControlType,
     [](Buffer& b, const Places& p) {
         // +9 is the type byte; 0x05 is not a known control type.
         b[p.record("L").offset + 9] = 0x05;
         return p.record("L").offset + 9;
     }},
    {"first record's id not 0", rule::kFirstRecord, [](Buffer& b, const Places&) { b[97] = 1; return 93; }},
    {"later record of window type", rule::kWindowRecord,
     [](Buffer& b, const Places& p) {
         // 0x0D is the window type; the reader blames the start of the record, not its type byte.
         b[p.record("B").offset + 9] = 0x0D;
         return p.record("B").offset;
     }},
    {"id above the header's highest", rule::kControlIdRange,
     [](Buffer& b, const Places& p) {
         // One above the highest id given in the header.
         b[p.record("L").offset + 4] = b[4] + 1;
         return p.record("L").offset + 4;
     }},
    {"id seen before with another name", rule::kControlIdOrder,
     [](Buffer& b, const Places& p) {
         // Id 1 already belongs to an earlier record with another name.
         b[p.record("L").offset + 4] = 1;
         return p.record("L").offset + 4;
     }},
    {"new name skips the next free id", rule::kControlIdOrder,
     [](Buffer& b, const Places& p) {
         // Ids go to new names in order, so adding one skips the next free id.
         b[p.record("L").offset + 4] += 1;
         return p.record("L").offset + 4;
     }},
    {"highest id never used", rule::kHighestControlId, [](Buffer& b, const Places&) { b[4] += 1; return 4; }},
    {"nesting code 0x05", rule::kNestingCode,
     [](Buffer& b, const Places& p) {
         const Record& r = p.record("B");
         // The byte right after a record is a nesting code, and 0x05 is not one.
         b[r.offset + r.length] = 0x05;
         return r.offset + r.length;
     }},
    {"0x03 directly after the window's record", rule::kNoOpenContainer,
     [](Buffer& b, const Places& p) {
         // The window's record starts at 93, so the code after it lies at 93 plus its length.
         const std::size_t at = 93 + p.stream.root.length;
         b[at] = 0x03;
         return at;
     }},
    {"0x02 directly after the window's record", rule::kNoOpenContainer,
     [](Buffer& b, const Places& p) {
         const std::size_t at = 93 + p.stream.root.length;
         b[at] = 0x02;
         return at;
     }},
    {"0x01 after 0x02", rule::kOpenAfterClose,
     [](Buffer& b, const Places& p) {
         const Record& o = p.record("O");  // last child of F: 02 03 follow
         // After O come 02 and 03; +1 is the 03, which becomes an 01 following the 02.
         b[o.offset + o.length + 1] = 0x01;
         return o.offset + o.length + 1;
     }},
    {"cut off before 0x04", rule::kMissingEndCode,
     [](Buffer& b, const Places&) {
         // Removes the final 0x04 and rewrites the remaining length to match, so the reader runs
         // out and blames the new end offset.
         b.pop_back();
         fixRemaining(b);
         return b.size();
     }},
    {"0x04 while the window is open", rule::kEndWhileOpen,
     [](Buffer& b, const Places&) {
         // The byte before the final 0x04 is the 02 that closes the window's children.
         b[b.size() - 2] = 0x04;
         return b.size() - 2;
     }},
    {"a byte after 0x04", rule::kTrailingBytes,
     [](Buffer& b, const Places&) {
         // One extra byte after 0x04, with the remaining length grown to cover it.
         b.push_back(0x00);
         fixRemaining(b);
         return b.size() - 1;
     }},
    {"opcode 0x13 in a label", rule::kUnknownOpcode,
     [](Buffer& b, const Places& p) {
         // The first byte of the label's property bytes is its first opcode.
         b[p.record("L").propertiesOffset] = 0x13;
         return p.record("L").propertiesOffset;
     }},
    {"string count reaches past the terminator", rule::kValuePastEnd,
     [](Buffer& b, const Places& p) {
         // The root's first property is the caption: +1 is its u16 count, now 0xFFFF.
         storeU16(b.data() + p.stream.root.propertiesOffset + 1, 0xFFFF);
         return p.stream.root.propertiesOffset + 1;
     }},
    {"value cut by the terminator", rule::kValuePastEnd,
     [](Buffer& b, const Places& p) {
         const Record& r = p.record("P");  // 02 then a u16: move the terminator one byte in
         // The old last property byte becomes the terminator, the length shrinks by one and the
         // old terminator is removed, leaving one byte of P's u16 value; the blame falls on the
         // value's start, one past opcode 0x02.
         b[r.offset + r.length - 2] = 0xFF;
         storeU32(b.data() + r.offset, 0x80000000u | (r.length - 1));
         b.erase(b.begin() + static_cast<std::ptrdiff_t>(r.offset + r.length - 1));
         fixRemaining(b);
         return r.propertiesOffset + 1;
     }},
    {"object data longer than the record", rule::kValuePastEnd,
     [](Buffer& b, const Places&) {
         // header is the offset of the u16 header length; its u32 data length at +2 grows by one.
         // The blame falls at header + 24, where the data starts.
         const std::size_t header = find(b, {0x2D, 0x18, 0x00}) + 1;
         storeU32(b.data() + header + 2, sizeof kObject + 1);
         return header + 24;
     }},
    {"string not followed by zero", rule::kStringTerminator,
     [](Buffer& b, const Places& p) {
         // Past the opcode and its u16 count (+3) and the two characters of "Hi" (+2) lies the
         // zero.
         const std::size_t zero = p.stream.root.propertiesOffset + 3 + 2;  // after "Hi"
         b[zero] = 'x';
         return zero;
     }},
    {"picture lacks 6C 74 00 00", rule::kPictureTag,
     [](Buffer& b, const Places&) {
         const std::size_t tag = find(b, {0x6C, 0x74, 0x00, 0x00});
         b[tag] = 0x6D;
         return tag;
     }},
    {"image length one less than total minus 8", rule::kPictureLength,
     [](Buffer& b, const Places&) {
         // The u32 image length follows the four tag bytes.
         const std::size_t length = find(b, {0x6C, 0x74, 0x00, 0x00}) + 4;
         b[length] -= 1;
         return length;
     }},
    {"picture too short for its tag and length", rule::kPictureLength,
     [](Buffer& b, const Places&) {
         // The u32 total lies four bytes before the tag; 7 is below the 8 bytes that the tag and
         // image length need.
         const std::size_t total = find(b, {0x6C, 0x74, 0x00, 0x00}) - 4;
         storeU32(b.data() + total, 7);
         return total;
     }},
    {"font version 2", rule::kFontVersion,
     [](Buffer& b, const Places&) {
         // The pattern starts at the version byte 01 and continues with the fixture font's 178 and
         // 700.
         const std::size_t version = find(b, {0x01, 0xB2, 0x00, 0x00, 0xBC, 0x02});
         b[version] = 2;
         return version;
     }},
    {"object header length 25", rule::kObjectHeaderLength,
     [](Buffer& b, const Places&) {
         // header points at the u16 header length, which must be 24.
         const std::size_t header = find(b, {0x2D, 0x18, 0x00}) + 1;
         b[header] = 25;
         return header;
     }},
};

// Lets gtest print a case by its description.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class BrokenStream : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenStream, NamesTheRuleAndWhereItBroke) {
    const Buffer good = writeStream(fixtureTree());
    auto read = readStream(good);
    ASSERT_TRUE(read.ok()) << read.rejection().describe();
    // Places holds the reading of the good stream, so offsets are found in the unbroken layout
    // before a copy of it is broken.
    const Places places{std::move(read).value()};

    Buffer bad = good;
    const std::size_t at = GetParam().breakIt(bad, places);
    auto result = readStream(bad);
    ASSERT_FALSE(result.ok()) << GetParam().what;
    EXPECT_EQ(result.rejection().rule, GetParam().rule) << result.rejection().describe();
    // The blamed offset must be the exact one the breaker returned, not just any offset in the
    // stream.
    EXPECT_EQ(result.rejection().offset, at) << result.rejection().describe();
}

// Test names are built from the letters and digits of each description, since gtest takes only
// those in parameter names; every description must give a different name.
INSTANTIATE_TEST_SUITE_P(EveryRule, BrokenStream, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// A chain of containers one deeper than a reader accepts, made of the
// writer's own records.
TEST(Nesting, TooDeepIsRejected) {
    StreamTree t = fixtureTree();
    t.root.children = {Node{"F", ControlType::Frame, std::nullopt, {}, {}}};
    // From this small stream the window part is kept, and the F record is copied to build the
    // chain.
    const Buffer one = writeStream(t);  // header, W, 01, F, 02, 04
    // The u32 at 93 is the window record's length, so the record ends at 93 plus that length.
    const std::size_t rootEnd = 93 + *storedU32(one, 93);
    // The F record alone: after the 01 that follows the window's record, and before the trailing
    // 02 04.
    const Buffer frame(one.begin() + static_cast<std::ptrdiff_t>(rootEnd) + 1, one.end() - 2);

    // A depth of 64 must be accepted and 65 refused.
    for (const std::size_t depth : {64u, 65u}) {
        Buffer deep(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(rootEnd));
        for (std::size_t i = 0; i < depth; ++i) {
            deep.push_back(0x01);
            deep.insert(deep.end(), frame.begin(), frame.end());
        }
        // One 0x02 closes each open level, then 0x04 ends the stream.
        deep.insert(deep.end(), depth, 0x02);
        deep.push_back(0x04);
        fixRemaining(deep);
        auto result = readStream(deep);
        if (depth == 64) {
            ASSERT_TRUE(result.ok()) << result.rejection().describe();
            EXPECT_EQ(result->deepestNesting(), 64u);
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.rejection().rule, rule::kNestingDepth);
        }
    }
}

// Cut at every length, with the header's remaining length made to agree:
// every prefix is rejected, and none is read beyond its end.
TEST(Truncation, EveryPrefixIsRejected) {
    const Buffer good = writeStream(fixtureTree());
    for (std::size_t size = 0; size < good.size(); ++size) {
        Buffer cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        // The remaining length lies at bytes 89 to 92, so it can only be rewritten once the whole
        // 93-byte header is there.
        if (cut.size() >= 93) fixRemaining(cut);
        auto result = readStream(cut);
        EXPECT_FALSE(result.ok()) << "prefix of " << size << " bytes";
        if (!result.ok()) {
            // The reader must never blame an offset past the end of the bytes it was given.
            EXPECT_LE(result.rejection().offset, size);
        }
    }
}

}  // namespace
}  // namespace kestrava::forms
