// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The book model on the compiled book: every chapter's verses are the
// non-blank lines of its core text source, one timing a verse, and its
// recordings are the sound objects the catalogue lists.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/verse_lines.h"
#include "content/compiler/book_layout.h"
#include "content/program_book.h"

namespace kestrava::book {
namespace {

// The sources are UTF-8 with Arabic letters: every character lies in the Basic Multilingual Plane.
std::u16string utf16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        char32_t c = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(static_cast<char16_t>(c));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string source(const std::string& path) {
    std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/content/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CompiledBook, VersesAreTheCoreTextsNonBlankLinesEachTimed) {
    const Book book = content::programBook();
    const std::vector<const Chapter*> chapters = book.chapters();
    ASSERT_EQ(chapters.size(), 14u);
    for (const Chapter* c : chapters) {
        SCOPED_TRACE(c->className);
        EXPECT_FALSE(c->caption.empty());
        const std::u16string core = utf16(source("texts/" + c->className + "/core.txt"));
        std::vector<std::u16string> expected;
        for (const auto& line : verseLines(std::u16string_view(core))) expected.emplace_back(line.text);
        EXPECT_EQ(c->verses, expected);
        EXPECT_TRUE(c->commentary == utf16(source("texts/" + c->className + "/commentary.txt")));
        ASSERT_EQ(c->timings.size(), c->verses.size());
        ASSERT_TRUE(c->corePane.has_value());
        // Each timing's line of the pane is its verse.
        const auto lines = verseLines(std::u16string_view(c->panes[*c->corePane].text));
        for (std::size_t v = 0; v < lines.size(); ++v) EXPECT_EQ(c->timings[v].line, lines[v].number);
    }
    EXPECT_EQ(book.heading(Book::kMenuClass)->caption, u"Tessavorn");
}

TEST(CompiledBook, RecordingsAreTheCataloguesSoundObjects) {
    const Book book = content::programBook();
    std::size_t n = 0;
    for (const Chapter* c : book.chapters())
        for (const SoundObject& object : c->soundObjects) {
            ASSERT_LT(n, content::kSoundObjects.size());
            const content::SoundObjectLayout& expected = content::kSoundObjects[n++];
            EXPECT_EQ(c->className, expected.window);
            EXPECT_EQ(object.control, expected.control);
            EXPECT_EQ(object.compoundFile.size(), expected.compoundFileSize);
        }
    EXPECT_EQ(n, content::kSoundObjects.size());
}

}  // namespace
}  // namespace kestrava::book
