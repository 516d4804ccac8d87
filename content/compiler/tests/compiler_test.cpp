// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Compiling descriptions with their texts, pictures and recordings: the
// fifteen windows of the book measured on stand-in content of the stored
// sizes, and the faults and placeholders of the inputs.

#include <ostream>
#include <gtest/gtest.h>

#include "content/compiler/book_layout.h"
#include "content/compiler/content_compiler.h"
#include "content/compiler/tests/test_content.h"
#include "forms/directory.h"
#include "forms/stream.h"

namespace kestrava::content {
namespace {


namespace fs = std::filesystem;
using testing::ScratchDirectory;

// One description per entry of kWindowLayouts, in the same order. Compiled window i can then be
// checked against layout i.
std::vector<fs::path> bookDescriptions() {
    std::vector<fs::path> paths;
    for (const auto& w : kWindowLayouts) paths.push_back(testing::kSourceContent / "windows" / (std::string(w.className) + ".window"));
    return paths;
}

// A UTF-8 text whose code page 1256 form with CR LF line ends has `size` bytes.
std::string textOfStoredSize(std::uint32_t size) {
    // Each 'a' is one byte in code page 1256, and the line feed is stored as CR LF. For example, a
    // size of 100 gives 98 'a' plus a line feed, which is 98 + 2 = 100 stored bytes.
    return std::string(size - 2, 'a') + "\n";
}

// Puts `head` at the start of a zero-filled file of exactly `size` bytes.
std::string fileOfSize(std::string_view head, std::size_t size) {
    std::string bytes(size, '\0');
    bytes.replace(0, head.size(), head);
    return bytes;
}

TEST(Compiler, BookWindowsTakeTheirStoredSizesFromContentOfTheStoredSizes) {
    ScratchDirectory content("content-sizes");
    for (const auto& t : testing::kChapterTextSizes) {
        content.write("texts/" + std::string(t.window) + "/core.txt", textOfStoredSize(t.core));
        content.write("texts/" + std::string(t.window) + "/commentary.txt", textOfStoredSize(t.commentary));
    }
    // These sizes are those of Form1's stored picture and icon.
    content.write("art/menu.jpg", fileOfSize("\xFF\xD8\xFF\xE0", 225'433));
    // The length is given explicitly because the literal starts with a zero byte. Read as a C
    // string, it would be empty.
    content.write("art/icon.ico", fileOfSize(std::string("\0\0\1\0", 4), 1'078));
    fs::create_directories(content.path() / "recordings");
    for (const auto& entry : fs::directory_iterator(testing::kSourceContent / "recordings"))
        if (entry.path().extension() == ".wav")
            fs::copy_file(entry.path(), content.path() / "recordings" / entry.path().filename());

    const auto out = compileContent(bookDescriptions(), content.path());
    // GoogleTest evaluates the streamed message only on failure, so errors.front() is reached only
    // when errors exist.
    ASSERT_TRUE(out.ok()) << out.errors.front().describe();
    EXPECT_TRUE(out.warnings.empty()) << out.warnings.front().describe();
    ASSERT_EQ(out.windows.size(), kWindowLayouts.size());
    for (std::uint32_t i = 0; i < kWindowLayouts.size(); ++i) {
        const auto& layout = kWindowLayouts[i];
        SCOPED_TRACE(std::string(layout.className));
        EXPECT_EQ(out.windows[i].className, layout.className);
        EXPECT_EQ(out.windows[i].stream.size(), layout.streamSize);
        // The image's directory finds the very same stream on a 4-byte boundary.
        auto entry = forms::readDirectoryEntry(out.image, 0, i);
        ASSERT_TRUE(entry.ok());
        EXPECT_EQ(entry->streamLocation % 4, 0u);
        EXPECT_EQ(entry->classSize, layout.classSize);
        auto located = forms::locateStream(out.image, 0, i);
        ASSERT_TRUE(located.ok());
        // The four-iterator std::equal also fails when the lengths differ.
        EXPECT_TRUE(std::equal(located->begin(), located->end(), out.windows[i].stream.begin(),
                               out.windows[i].stream.end()));
    }
    // Form1's own record carries the picture and the icon: 226,598 bytes.
    auto form1 = forms::readStream(out.windows[0].stream);
    ASSERT_TRUE(form1.ok());
    // The picture and the icon account for 225,433 + 1,078 = 226,511 of these bytes.
    EXPECT_EQ(form1->root.length, 226'598u);
}

// One window with a text box whose text comes from a file.
constexpr std::string_view kSmallWindow =
    "window-class 0\n"
    "class-size 0x80\n"
    "guid {11111111-2222-3333-4444-555555555555}\n"
    "interface {11111111-2222-3333-4444-666666666666}\n"
    "record Main window\n"
    "  setting 0x19 1\n"
    "  setting 0x42 0\n"
    "  record Text1 text-box\n"
    "    text @texts/t.txt\n"
    "    tab-index 0\n";

// When `location` is empty, `message` holds the bytes the stored text must equal.
struct TextCase {
    const char* what;
    std::string text;        // the text file's bytes
    const char* location;    // ":line:column" after the file name, or "" for no error
    const char* message;
};

// GoogleTest prints a failing parameter through this overload, showing only its description.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class TextFile : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextFile, ConvertsOrNamesTheFault) {
    const auto& c = GetParam();
    ScratchDirectory content("content-text");
    const auto description = content.write("main.window", kSmallWindow);
    const auto textPath = content.write("texts/t.txt", c.text);
    const auto out = compileContent({description}, content.path());
    if (std::string_view(c.location).empty()) {
        ASSERT_TRUE(out.ok()) << out.errors.front().describe();
        auto stream = forms::readStream(out.windows[0].stream);
        ASSERT_TRUE(stream.ok());
        const auto props = stream->root.children.at(0).properties;
        // text opcode, u16 length, the bytes, a zero
        const std::string stored(props.begin() + 3, props.begin() + 3 + (props[1] | props[2] << 8));
        EXPECT_EQ(stored, c.message) << c.what;
        return;
    }
    ASSERT_FALSE(out.ok()) << c.what;
    // A failed compile leaves no image at all.
    EXPECT_TRUE(out.image.empty());
    const std::string described = out.errors.front().describe();
    // rfind at position 0 tests a prefix: the description must start with "path:line:column: ".
    EXPECT_EQ(described.rfind(textPath.string() + c.location + ": ", 0), 0u) << c.what << ": " << described;
    EXPECT_NE(described.find(c.message), std::string::npos) << c.what << ": " << described;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextFile,
    ::testing::Values(
        TextCase{"line feeds become CR LF, tabs stay", "\xD9\x82\xD9\x8E\t\xD9\x84\n\n", "", "\xDE\xF3\t\xE1\r\n\r\n"},
        TextCase{"superscript alef", "\xD9\x82\n\xD9\x85\xD9\x88\xD8\xB3\xD9\x89\xD9\xB0\n", ":2:5", "U+0670"},
        TextCase{"carriage return", "\xD9\x82\r\n", ":1:2", "carriage return"},
        TextCase{"last line without its line feed", "\xD9\x82\n\xD9\x82", ":2:2", "line feed"},
        TextCase{"invalid UTF-8", "ab\n\xC3(\n", ":2:1", "invalid UTF-8"},
        TextCase{"other control character", "a\x01\n", ":1:2", "control character"}),
    [](const auto& info) { return testing::caseName(info.param.what); });

// A missing text file still compiles: its path is recorded as a placeholder and stays listed among
// the inputs.
TEST(Compiler, MissingTextCompilesAsAnEmptyPlaceholderWithAWarning) {
    ScratchDirectory content("content-missing");
    const auto description = content.write("main.window", kSmallWindow);
    const auto out = compileContent({description}, content.path());
    ASSERT_TRUE(out.ok());
    EXPECT_FALSE(out.image.empty());
    ASSERT_EQ(out.placeholders, std::vector<std::string>{"texts/t.txt"});
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0].describe().rfind(description.string() + ":9:", 0), 0u) << out.warnings[0].describe();
    EXPECT_TRUE(std::find(out.inputs.begin(), out.inputs.end(), content.path() / "texts/t.txt") != out.inputs.end());
}

// Checks two faults that stop the compile: a recording that cannot be stored, and window classes
// that do not start at 0.
TEST(Compiler, RejectsRecordingsAndClassNumberingThatCannotBeStored) {
    ScratchDirectory content("content-bad");
    const std::string header =
        "class-size 0x80\n"
        "guid {11111111-2222-3333-4444-555555555555}\n"
        "interface {11111111-2222-3333-4444-666666666666}\n"
        "record Main window\n";
    // Twelve bytes that only begin like a RIFF WAVE file.
    content.write("not.wav", "RIFF....WAVE");
    const auto badRecording = content.write(
        "a.window", "window-class 0\n" + header +
                        "  record OLE1 ole-container\n"
                        "    object @not.wav first 2005-07-15T00:00:00Z second 2005-08-01T00:00:00Z\n");
    auto out = compileContent({badRecording}, content.path());
    ASSERT_FALSE(out.ok());
    // 7:12 is the '@' of the object line. It sits after four spaces, "object" and a space, on the
    // line after the header's five lines and the record lines.
    EXPECT_NE(out.errors[0].describe().find(":7:12: "), std::string::npos) << out.errors[0].describe();

    // The only description is numbered 1, but a single window must be numbered 0.
    const auto gap = content.write("b.window", "window-class 1\n" + header);
    out = compileContent({gap}, content.path());
    ASSERT_FALSE(out.ok());
    EXPECT_NE(out.errors[0].message.find("numbered 0 to 0"), std::string::npos) << out.errors[0].describe();
}

}  // namespace
}  // namespace kestrava::content
