// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The book model on sample windows: chapters in class order with their panes
// in reading order, a timed chapter's verses and commentary, and a window's
// heading read from its own record when the rest of its stream is broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp1256.h"
#include "screens/book/book.h"
#include "forms/directory.h"
#include "forms/testing/sample_trees.h"

namespace kestrava::book {
namespace {

using forms::testing::SampleTree;

std::vector<std::uint8_t> stored(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

struct SampleBook {
    std::vector<SampleTree> trees = forms::testing::catalogueTrees();
    std::vector<std::uint8_t> image;
};

constexpr media::VerseTiming kTimes[] = {{0, 100, 900}, {3, 1000, 1900}};
constexpr media::ChapterTimings kTimings[] = {{"frmOptions1", "Text1", kTimes}};

TEST(Book, ChaptersInClassOrderWithTheirPanesAndATimedChaptersVerses) {
    SampleBook sample;
    // Two verses with blank lines around and between them, CR LF line ends as stored.
    const auto core = stored("first verse\r\n \t\r\n\r\nsecond verse\r\n\r\n");
    const auto commentary = stored("a word on it\r\nand more");
    forms::testing::ChapterOptions options;
    options.name = "frmOptions1";
    options.coreText = core;
    options.commentary = commentary;
    sample.trees[2] = forms::testing::chapterTree(options);
    sample.image = forms::testing::catalogueImage(sample.trees);
    const Book book(sample.image, 0, 15, kTimings);

    const std::vector<const Chapter*> chapters = book.chapters();
    ASSERT_EQ(chapters.size(), 14u);
    for (std::uint32_t i = 0; i < chapters.size(); ++i) {
        const Chapter& c = *chapters[i];
        EXPECT_EQ(c.classIndex, i + 1);
        EXPECT_EQ(c.className, sample.trees[i + 1].tree.root.name);
        ASSERT_EQ(c.panes.size(), 2u) << c.className;
        // frmOptions stores its commentary frame first: reading order is still the core text first.
        EXPECT_EQ(c.panes[0].control, "Text1") << c.className;
        EXPECT_EQ(c.panes[1].control, "Text2") << c.className;
        EXPECT_FALSE(c.soundObjects.empty()) << c.className;
    }

    const Chapter& timed = *book.chapter(2);
    ASSERT_TRUE(timed.corePane.has_value());
    EXPECT_EQ(timed.panes[*timed.corePane].control, "Text1");
    EXPECT_EQ(timed.verses, (std::vector<std::u16string>{u"first verse", u"second verse"}));
    EXPECT_EQ(timed.commentary, u"a word on it\nand more");
    EXPECT_EQ(timed.timings.data(), kTimes);
    // Untimed chapters have panes but no verses.
    EXPECT_FALSE(book.chapter(1)->corePane.has_value());
    EXPECT_TRUE(book.chapter(1)->verses.empty());

    EXPECT_EQ(book.chapter(Book::kMenuClass), nullptr);
    EXPECT_EQ(book.chapter(15), nullptr);
    EXPECT_EQ(book.heading(15), nullptr);
    EXPECT_EQ(book.classNamed("frmOptions13"), 14u);
    EXPECT_EQ(book.classNamed("Form1"), 0u);
    EXPECT_EQ(book.classNamed("frmOptions14"), std::nullopt);
}

TEST(Book, AHeadingNeedsOnlyTheWindowsOwnRecord) {
    SampleBook sample;
    sample.image = forms::testing::catalogueImage(sample.trees);
    // frmOptions5's end code broken: its controls cannot be read, its own record can.
    const auto entry = forms::readDirectoryEntry(sample.image, 0, 6);
    ASSERT_TRUE(entry.ok());
    sample.image[entry->streamLocation + entry->streamSize - 1] = 0x07;
    const Book book(sample.image, 0, 15, {});

    const Heading* heading = book.heading(6);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->className, "frmOptions5");
    EXPECT_FALSE(heading->caption.empty());
    EXPECT_EQ(book.chapter(6), nullptr);
    EXPECT_EQ(book.chapters().size(), 13u);
    // A chapter read whole gives the same heading.
    EXPECT_EQ(book.heading(7)->caption, book.chapter(7)->caption);
    EXPECT_EQ(book.heading(0)->caption, u"Tessavorn");
}

}  // namespace
}  // namespace kestrava::book
