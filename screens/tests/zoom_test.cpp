// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Zooming the panes: Ctrl+wheel, Ctrl+plus, Ctrl+minus and Ctrl+0 in either
// pane size the text of both, from 50 % to 400 %, for the rest of the run.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "book_fixture.h"
#include "runtime/text_box_control.h"
#include "runtime/text_zoom.h"

namespace kestrava::screens::testing {
namespace {

using runtime::TextBoxControl;
using runtime::WindowInstance;

// Builds a vertical wheel event of 120 units per notch, upward for positive counts, at the centre
// of the pane's viewport, and sends it to the viewport rather than the pane, since that is where a
// scroll area receives wheel input; the cast expects `pane` to be a TextBoxControl.
void wheel(QWidget* pane, int notches, Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = static_cast<TextBoxControl*>(pane)->viewport();
    const QPointF at = viewport->rect().center();
    QWheelEvent event(at, viewport->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &event);
}

// The levels are fixed steps clamped to 50 and 400, and a step of 0 resets to 100 from anywhere; a
// start between levels moves to the neighbouring level in the step's direction, so 80 goes to 90
// up or to 75 down.
TEST(TextZoom, StepsThroughItsLevelsWithinHalfAndFourTimes) {
    EXPECT_EQ(runtime::zoomedBy(100, 1), 110);
    EXPECT_EQ(runtime::zoomedBy(100, -1), 90);
    EXPECT_EQ(runtime::zoomedBy(250, 0), 100);
    EXPECT_EQ(runtime::zoomedBy(300, 5), 400);
    EXPECT_EQ(runtime::zoomedBy(67, -3), 50);
    EXPECT_EQ(runtime::zoomedBy(80, 1), 90);   // from between two levels
    EXPECT_EQ(runtime::zoomedBy(80, -1), 75);
}

TEST_F(BookTest, EitherPaneZoomsBothAndTheLevelLastsForTheRun) {
    startOn();
    // Holds the core pane's pixel size at 100 %, so the chapter opened later can be checked
    // against the same base.
    int stored = 0;
    open("mnuViewOptions5", [&](WindowInstance& chapter) {
        auto* core = chapter.window()->findChild<TextBoxControl*>("Text1");
        auto* commentary = chapter.window()->findChild<TextBoxControl*>("Text2");
        stored = core->font().pixelSize();
        ASSERT_GT(stored, 0);
        auto sizes = [&] { return std::pair{core->font().pixelSize(), commentary->font().pixelSize()}; };
        // Expected size of both panes at `percent`, rounded to the nearest pixel: a base of 20 px
        // at 110 gives 22.
        auto at = [&](int percent) {
            const int px = static_cast<int>(std::lround(stored * percent / 100.0));
            return std::pair{px, px};
        };

        wheel(core, 1, Qt::ControlModifier);
        EXPECT_EQ(sizes(), at(110)) << "Ctrl+wheel in the core-text pane";
        // Pressed in the other pane, this continues from the shared level, so 110 steps to 125 in
        // both panes.
        QTest::keyClick(commentary, Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(sizes(), at(125)) << "Ctrl+plus in the commentary";
        QTest::keyClick(core, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(sizes(), at(110));
        QTest::keyClick(commentary, Qt::Key_0, Qt::ControlModifier);
        EXPECT_EQ(sizes(), at(100));
        // Twenty steps up overshoot the top, so the level stays clamped at 400 %.
        for (int i = 0; i < 20; ++i) QTest::keyClick(core, Qt::Key_Equal, Qt::ControlModifier);
        EXPECT_EQ(sizes(), at(400));
        // Thirty notches down overshoot the bottom and stop at 50 %.
        wheel(commentary, -30, Qt::ControlModifier);
        EXPECT_EQ(sizes(), at(50));

        // Without Ctrl the wheel scrolls and leaves the size alone.
        wheel(commentary, -3, Qt::NoModifier);
        EXPECT_EQ(sizes(), at(50));
        EXPECT_GT(commentary->verticalScrollBar()->value(), 0);

        wheel(core, 7, Qt::ControlModifier);  // seven levels up from 50 %: 150 %
        EXPECT_EQ(sizes(), at(150));
        chapter.unload();
    });
    // A second chapter window, opened after the first is unloaded, must show 150 % of the first
    // chapter's base size in both panes.
    open("Label3", [&](WindowInstance& chapter) {
        for (const char* pane : {"Text1", "Text2"})
            EXPECT_EQ(chapter.window()->findChild<TextBoxControl*>(pane)->font().pixelSize(),
                      static_cast<int>(std::lround(stored * 1.5)))
                << pane << ": a chapter opened afterwards keeps the level";
        chapter.unload();
    });
}

}  // namespace
}  // namespace kestrava::screens::testing
