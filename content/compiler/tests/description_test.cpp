// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading window descriptions: the structure they give, and the file, line and
// column of every fault.

#include <ostream>
#include <gtest/gtest.h>

#include "content/compiler/tests/test_content.h"
#include "content/compiler/description.h"
#include "content/compiler/filetime.h"

namespace kestrava::content {
namespace {


constexpr std::string_view kHeader =
    "window-class 0\n"
    "class-size 0x80\n"
    "guid {11111111-2222-3333-4444-555555555555}\n"
    "interface {11111111-2222-3333-4444-666666666666}\n"
    "\n";

TEST(Description, GivesRecordsInStreamOrderWithTypedValues) {
    const std::string text = std::string(kHeader) +
                             "# a comment\n"
                             "record Main window\n"
                             "  caption \"رجوع\"\n"
                             "  setting 0x19 1\n"
                             "  picture @art/menu.jpg\n"
                             "  client 1185 1470 9660 5640\n"
                             "  record picOptions picture-box index 3\n"
                             "    index 3\n"
                             "    rect -20000 480 5685 3780\n"
                             "    record Text1 text-box\n"
                             "      text @texts/a.txt\n"
                             "      font \"Simplified Arabic\" size 14.25 weight 700 charset 178 style 0\n"
                             "  record OLE1 ole-container\n"
                             "    object @recordings/a.wav first 1970-01-01T00:00:00Z second 1970-01-01T00:00:00.01Z\n";
    // Parses text in memory; "main.window" is used only to name the file in messages.
    auto parsed = parseDescription(text, "main.window");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front().describe();
    const auto& window = *parsed.window;
    EXPECT_EQ(window.classSize, 0x80u);
    const auto& root = window.root;
    // Caption, setting, picture and client. The comment line adds no property.
    ASSERT_EQ(root.properties.size(), 4u);
    // The caption is converted to code page 1256 during parsing, one byte per letter.
    EXPECT_EQ(std::get<InlineText>(root.properties[0].value).cp1256,
              (std::vector<std::uint8_t>{0xD1, 0xCC, 0xE6, 0xDA}));
    EXPECT_EQ(std::get<FileReference>(root.properties[2].value).path, "art/menu.jpg");
    EXPECT_EQ(std::get<forms::WindowRect>(root.properties[3].value), (forms::WindowRect{1185, 1470, 9660, 5640}));

    ASSERT_EQ(root.children.size(), 2u);
    const auto& pic = root.children[0];
    // The "index 3" on the record line sets the record's index. The separate index property is
    // properties[0], which is why the rectangle is at position 1.
    EXPECT_EQ(pic.index, std::optional<std::uint16_t>(3));
    EXPECT_EQ(std::get<forms::ControlRect>(pic.properties[1].value), (forms::ControlRect{-20000, 480, 5685, 3780}));
    // Text1 is indented under picOptions, so it is picOptions' child, and the root has only two
    // children.
    ASSERT_EQ(pic.children.size(), 1u);
    const auto& font = std::get<FontValue>(pic.children[0].properties[1].value);
    // The font size is kept as points times 10000, so 14.25 becomes 142,500.
    EXPECT_EQ(font.sizeTimes10000, 142'500u);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.charset, 178);
    const auto& object = std::get<ObjectValue>(root.children[1].properties[0].value);
    // Times are 100-nanosecond ticks since 1601. The 1970 epoch is 116,444,736,000,000,000 ticks,
    // and 0.01 s is 100,000 ticks.
    EXPECT_EQ(object.firstTime, 116'444'736'000'000'000u);
    EXPECT_EQ(object.secondTime - object.firstTime, 100'000u);
}

struct FaultCase {
    const char* what;
    const char* body;      // after the header and "record Main window\n"
    const char* location;  // "line:column"
    const char* message;   // a part of the message
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class DescriptionFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DescriptionFault, NamesFileLineAndColumn) {
    const auto& c = GetParam();
    const std::string text = std::string(kHeader) + "record Main window\n" + c.body;
    auto parsed = parseDescription(text, "bad.window");
    ASSERT_FALSE(parsed.errors.empty()) << c.what;
    EXPECT_FALSE(parsed.window);
    const std::string described = parsed.errors.front().describe();
    // A prefix test, so the message must start with "bad.window:line:column: ".
    EXPECT_EQ(described.rfind(std::string("bad.window:") + c.location + ": ", 0), 0u) << c.what << ": " << described;
    EXPECT_NE(described.find(c.message), std::string::npos) << c.what << ": " << described;
}

// The header is 5 lines, the window record line 6: the body starts on line 7.
INSTANTIATE_TEST_SUITE_P(
    Faults, DescriptionFault,
    ::testing::Values(
        FaultCase{"character outside the code page", "  caption \"ابْٰن\"\n", "7:15", "U+0670"},
        FaultCase{"unknown property", "  colour 0x00F7ECEE\n", "7:3", "no property of a window"},
        FaultCase{"opcode not in the type's table", "  setting 0x13 0\n", "7:11", "no property of a window"},
        FaultCase{"unclosed string", "  caption \"abc\n", "7:11", "closing quotation mark"},
        FaultCase{"rectangle short of a number", "  record L label\n    rect 1 2 3\n", "8:15", "expected left"},
        FaultCase{"number out of range", "  record L label\n    rect 1 2 3 40000\n", "8:16", "out of range"},
        FaultCase{"property out of stored order", "  setting 0x42 0\n  setting 0x19 1\n", "8:3", "stored order"},
        FaultCase{"property given twice", "  caption \"a\"\n  caption \"b\"\n", "8:3", "twice"},
        FaultCase{"odd indentation", "   caption \"a\"\n", "7:4", "multiple of two"},
        FaultCase{"child indented two levels", "    record L label\n", "7:1", "more than one level"},
        FaultCase{"property after the children", "  record L label\n  caption \"a\"\n", "8:3", "before its child"},
        FaultCase{"unknown control type", "  record L checkbox\n", "7:12", "unknown control type"},
        FaultCase{"bad time", "  record O ole-container\n    object @r.wav first 2005-13-01T00:00:00Z second "
                              "2005-08-01T00:00:00Z\n", "8:25", "expected a time"},
        FaultCase{"file outside the content directory", "  picture @../x.jpg\n", "7:11", "inside the content"},
        FaultCase{"on/off value", "  max-button yes\n", "7:14", "on or off"}),
    [](const auto& info) { return testing::caseName(info.param.what); });

// With all four header lines absent, the parser reports four errors. The first of them names
// window-class.
TEST(Description, LacksWindowFields) {
    auto parsed = parseDescription("record Main window\n", "short.window");
    ASSERT_EQ(parsed.errors.size(), 4u);
    EXPECT_NE(parsed.errors[0].describe().find("window-class"), std::string::npos);
}

TEST(Filetime, ParsesAndFormatsTicksSince1601) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> ticks;
    };
    // 2004 is a leap year and 0.0000001 s is one tick. The rejected times use 29 February 2005, a
    // space in place of T, eight fraction digits (finer than one tick), and no trailing Z.
    const Case cases[] = {
        {"1601-01-01T00:00:00Z", 0},
        {"1970-01-01T00:00:00Z", 116'444'736'000'000'000u},
        {"2005-08-01T19:41:45.35Z", 127'673'989'053'500'000u},
        {"2004-02-29T00:00:00.0000001Z", 127'224'864'000'000'001u},
        {"2005-02-29T00:00:00Z", std::nullopt},
        {"2005-08-01 19:41:45Z", std::nullopt},
        {"2005-08-01T19:41:45.12345678Z", std::nullopt},
        {"2005-08-01T19:41:45", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseFiletime(c.text), c.ticks) << c.text;
        if (c.ticks) {
            // Every accepted time must survive formatting and parsing back to the same tick count.
            EXPECT_EQ(parseFiletime(formatFiletime(*c.ticks)), c.ticks) << c.text;
        }
    }
}

}  // namespace
}  // namespace kestrava::content
