// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Follow-along data: verse timings checked against their core text and
// carried to the pane's lines; the book's own files as the compiler reads them.

#include <gtest/gtest.h>

#include "content/compiler/follow_along.h"

namespace kestrava::content {
namespace {

// Two verses, a blank line between them and one of blanks after them.
constexpr std::string_view kCore = "first hemistich          second\n\nthird          fourth\n   \n";

TEST(FollowAlong, VersesGoToTheCoreTextsLinesThatAreNotBlank) {
    std::vector<Diagnostic> errors;
    const auto verses = parseTimings("verse\tstart_ms\tend_ms\n1\t300\t4000\n2\t4500\t9000\n", kCore, "t.tsv", errors);
    // The streamed message, and so errors.front(), is evaluated only when the assertion fails,
    // that is, only when errors is non-empty.
    ASSERT_TRUE(errors.empty()) << errors.front().describe();
    ASSERT_EQ(verses.size(), 2u);
    EXPECT_EQ(verses[0].line, 0u);
    EXPECT_EQ(verses[1].line, 2u);
    EXPECT_EQ(verses[1].startMs, 4500u);
    EXPECT_EQ(verses[1].endMs, 9000u);
}

TEST(FollowAlong, FaultsNameTheirLineAndColumn) {
    struct Case {
        const char* what;
        std::string_view tsv;
        int line, column;
    };
    const Case cases[] = {
        {"header", "verse start end\n1\t1\t2\n2\t3\t4\n", 1, 1},
        {"two fields", "verse\tstart_ms\tend_ms\n1\t300\n", 2, 1},
        {"not a number", "verse\tstart_ms\tend_ms\n1\t3x0\t400\n", 2, 3},
        {"verse out of order", "verse\tstart_ms\tend_ms\n2\t300\t400\n", 2, 1},
        {"ends before it starts", "verse\tstart_ms\tend_ms\n1\t300\t300\n", 2, 1},
        {"overlaps the one before", "verse\tstart_ms\tend_ms\n1\t300\t900\n2\t800\t1200\n", 3, 1},
        {"more verses than the text", "verse\tstart_ms\tend_ms\n1\t1\t2\n2\t3\t4\n3\t5\t6\n", 4, 1},
        {"fewer verses than the text", "verse\tstart_ms\tend_ms\n1\t1\t2\n", 2, 1},
    };
    for (const Case& c : cases) {
        std::vector<Diagnostic> errors;
        // Any fault empties the whole result, not just the bad row.
        EXPECT_TRUE(parseTimings(c.tsv, kCore, "t.tsv", errors).empty()) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0].where.line, c.line) << c.what << ": " << errors[0].describe();
        EXPECT_EQ(errors[0].where.column, c.column) << c.what << ": " << errors[0].describe();
    }
}

// Only *.window files in the windows directory are passed in. directory_iterator gives no set
// order, so nothing checked here depends on the order of the descriptions.
TEST(FollowAlong, TheBookTimesEveryVerseOfEveryChapter) {
    const std::filesystem::path content = std::filesystem::path(KESTRAVA_SOURCE_DIR) / "content";
    std::vector<std::filesystem::path> descriptions;
    for (const auto& entry : std::filesystem::directory_iterator(content / "windows"))
        if (entry.path().extension() == ".window") descriptions.push_back(entry.path());
    const FollowAlongOutput out = readFollowAlong(descriptions, content);
    ASSERT_TRUE(out.errors.empty()) << out.errors.front().describe();
    EXPECT_EQ(out.windows.size(), 14u);  // every chapter window; Form1 has no recording
    for (const FollowAlongWindow& w : out.windows) {
        EXPECT_EQ(w.pane, "Text1") << w.className;
        EXPECT_FALSE(w.verses.empty()) << w.className;
    }
    // The generated source names each window with its pane and a k_-prefixed array; one known
    // entry is looked for in it.
    const std::string source = followAlongSource(out.windows);
    EXPECT_NE(source.find("{\"frmOptions13\", \"Text1\", k_frmOptions13}"), std::string::npos);
}

}  // namespace
}  // namespace kestrava::content
