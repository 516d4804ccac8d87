// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A text goes into code page 1256 whole or is refused at the character that
// has no place there, with its line and column: no character is dropped on
// the way, not even one that converters commonly pass over in silence.
#include <gtest/gtest.h>

#include "content/compiler/code_page.h"

namespace kestrava::content {
namespace {

TEST(CodePage, ATextConvertsWholeOrIsRefusedAtTheCharacterThatHasNoPlace) {
    const struct {
        const char* what;
        std::string utf8;
        int line, column;  // of the refused character; 0 when the text converts
        std::string message;
    } cases[] = {
        {"Arabic with vowel marks", "وَرْشٌ\nعَنْ نَافِعٍ", 0, 0, ""},
        {"a character of another script", "ورش\nعن 中", 2, 4, "character U+4E2D has no place in code page 1256"},
        {"a tag character, which converters commonly drop", "ab\xF3\xA0\x80\xA0" "c", 1, 3,
         "character U+E0020 has no place in code page 1256"},
        {"bytes that are not UTF-8", "ab\xFF", 1, 3, "invalid UTF-8"},
        {"an overlong form of a slash", "a\nb\xC0\xAF", 2, 2, "invalid UTF-8"},
        {"a surrogate written as UTF-8", "\xED\xA0\x80", 1, 1, "invalid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Cp1256Result result = toCp1256(c.utf8, {"t.txt", 1, 1});
        if (c.line == 0) {
            ASSERT_FALSE(result.error) << result.error->describe();
            const auto& b = result.bytes;
            EXPECT_EQ(fromCp1256(Bytes(b.data(), b.size())), c.utf8);
            continue;
        }
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->where.line, c.line);
        EXPECT_EQ(result.error->where.column, c.column);
        EXPECT_EQ(result.error->message, c.message);
    }
}

}  // namespace
}  // namespace kestrava::content
