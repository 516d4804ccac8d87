// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The compiled book: every window of the program image builds with the
// window class table, and the hotspots reach their chapters.

#include <gtest/gtest.h>

#include "app/project.h"
#include "app/window_classes.h"
#include "book_fixture.h"
#include "content/program_image.h"
#include "forms/directory.h"
#include "runtime/form_window.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"
#include "runtime/window_builder.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

namespace kestrava::screens::testing {
namespace {

// Each of the 15 window classes is found in the image through the directory offset and the class's
// index. A stream that cannot be located stops the test. A window that fails to build is reported
// with its rejection and only skips the picture check.
TEST(BookContent, EveryWindowOfTheProgramImageBuildsWithItsClass) {
    const kestrava::Bytes image = content::programImage();
    const auto classes = app::windowClasses();
    ASSERT_EQ(classes.size(), 15u);
    for (const runtime::WindowClass& cls : classes) {
        auto stream = forms::locateStream(image, content::kDirectoryOffset, cls.index);
        ASSERT_TRUE(stream.ok()) << cls.name << ": " << stream.rejection().describe();
        auto window = runtime::buildWindow(*stream, cls);
        EXPECT_TRUE(window.ok()) << cls.name << ": " << (window.ok() ? "" : window.rejection().describe());
        // Every listening control shows the picture its sound object presents.
        if (!window.ok()) continue;
        for (const runtime::OleContainer* listening : (*window)->findChildren<runtime::OleContainer*>()) {
            // The picture each sound object presents must be 32 by 32.
            EXPECT_EQ(listening->presentation().size(), QSize(32, 32)) << cls.name;
        }
    }
}

TEST_F(BookTest, TheCompiledBookOpensEveryChapterFromItsHotspot) {
    startOn(content::programImage());
    for (const char* spot : {"mnuViewOptions", "mnuViewOptions5", "Label2", "Label3"}) {
        bool shown = false;
        open(spot, [&](runtime::WindowInstance& chapter) {
            shown = true;
            EXPECT_FALSE(chapter.window()->windowTitle().isEmpty());
            chapter.window()->cancelButton()->click();
        });
        // The flag catches a hotspot whose click shows nothing; that chapter would otherwise fail
        // only through the fixture's own message.
        EXPECT_TRUE(shown) << spot;
    }
    EXPECT_TRUE(reports_.empty());
}

// Whether every verse of `pane` shows whole: on one line, or on two broken
// only at a blank of the gap between its halves; and nothing lies out of
// view sideways.
void expectVersesWhole(const runtime::TextBoxControl& pane, const char* when) {
    // A maximum of zero on the horizontal scroll bar means nothing sticks out sideways.
    EXPECT_EQ(pane.horizontalScrollBar()->maximum(), 0) << when;
    for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* lines = b.layout();
        ASSERT_LE(lines->lineCount(), 2) << when << ", verse line " << b.blockNumber();
        if (lines->lineCount() < 2) continue;
        // The character just before the second line's start is the one the break happened after.
        // For example, if line two starts at 17, the character at 16 must be a line separator on
        // screen, while the stored text has a blank at the block's position plus 16.
        const int at = lines->lineAt(1).textStart() - 1;
        EXPECT_EQ(b.text().at(at), QChar(QChar::LineSeparator)) << when << ", verse line " << b.blockNumber();
        EXPECT_TRUE(pane.storedText().at(b.position() + at).isSpace()) << when << ", verse line " << b.blockNumber();
    }
}

TEST_F(BookTest, ChapterWindowsGrowAndTheirVersesStayWholeAtEveryZoomAndSize) {
    startOn(content::programImage());
    // frmOptions (a tab between the halves) and frmOptions5 (the longest verses).
    for (const char* spot : {"mnuViewOptions", "mnuViewOptions5"}) {
        SCOPED_TRACE(spot);
        open(spot, [&](runtime::WindowInstance& chapter) {
            runtime::FormWindow* window = chapter.window();
            auto* verses = window->findChild<runtime::TextBoxControl*>("Text1");
            auto* commentary = window->findChild<runtime::TextBoxControl*>("Text2");
            ASSERT_TRUE(verses && commentary);
            const QString stored = verses->storedText();
            const QSize storedSize = window->size();
            const QRect versesAt = verses->geometry(), commentaryFrameAt = commentary->parentWidget()->geometry();
            const int backFromBottom = storedSize.height() - window->cancelButton()->y();
            // A window cannot shrink below its stored size, but it may grow wider.
            EXPECT_EQ(window->minimumSize(), storedSize);
            EXPECT_GT(window->maximumWidth(), storedSize.width());
            EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
            expectVersesWhole(*verses, "stored size");

            chapter.runtime().zoomText(1);
            expectVersesWhole(*verses, "zoomed");
            // Growing by 100 by 60 gives the verse pane all 100 of the width but only 30 of the
            // height. The commentary frame moves down by 30, and the back button keeps its
            // distance from the bottom edge.
            window->resize(storedSize + QSize(100, 60));  // within the test's screen
            QCoreApplication::processEvents();
            EXPECT_EQ(verses->width(), versesAt.width() + 100);
            EXPECT_EQ(verses->height(), versesAt.height() + 30);
            EXPECT_EQ(commentary->parentWidget()->y(), commentaryFrameAt.y() + 30);
            EXPECT_EQ(window->height() - window->cancelButton()->y(), backFromBottom) << "the back button moves down";
            expectVersesWhole(*verses, "grown");
            chapter.runtime().zoomText(3);
            expectVersesWhole(*verses, "grown and zoomed further");
            // The zoom is reset before the window shrinks back, so the verse pane must return
            // exactly to its stored geometry.
            chapter.runtime().zoomText(0);
            window->resize(storedSize);
            QCoreApplication::processEvents();
            EXPECT_EQ(verses->geometry(), versesAt);
            expectVersesWhole(*verses, "back to the stored size");
            // The breaks at the gap exist only on screen; after every zoom and resize the stored
            // text is unchanged.
            EXPECT_EQ(verses->storedText(), stored) << "the text stays as stored";
            chapter.window()->cancelButton()->click();
        });
    }
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace kestrava::screens::testing
