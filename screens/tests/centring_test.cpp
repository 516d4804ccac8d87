// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chapter window's load handler: centring in single precision.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include <QScreen>

#include "book_fixture.h"
#include "screens/chapter_window.h"

namespace kestrava::screens::testing {
namespace {

using runtime::WindowInstance;


// Opens frmOptions4 several times under different told screen sizes and checks that its load
// handler makes one move, placed at half the difference between screen and outer window size as
// computed in single precision.
TEST_F(BookTest, CentringMovesToExactlyTheSinglePrecisionHalves) {
    startOn();
    // Clears the recorded moves, opens the chapter and unloads it at once, then returns the only
    // move. If no move was recorded it returns a zeroed Move, so the later checks fail rather than
    // index an empty vector.
    auto openOnce = [&] {
        moves_.clear();
        open("mnuViewOptions4", [&](WindowInstance& chapter) { chapter.unload(); });
        EXPECT_EQ(moves_.size(), 1u);
        return moves_.empty() ? Move{} : moves_[0];
    };
    const Move first = openOnce();
    ASSERT_GT(first.outerWidth, 8790.0f);  // frmOptions4's client width; the frame is included
    ASSERT_GT(first.outerHeight, 7065.0f);
    // The first move's outer size serves as the expected size in every later case, since changing
    // the told screen must not resize the window.
    const float w = first.outerWidth, h = first.outerHeight;
    EXPECT_EQ(first.left, (15360.0f - w) / 2);
    EXPECT_EQ(first.top, (11520.0f - h) / 2);

    struct Case {
        const char* what;
        QSizeF screen;
        float left, top;
    };
    // Each expected place is the float half-difference: width w + 1 gives (1)/2 = 0.5, height h +
    // 3 gives 1.5, w - 601 gives -300.5 and h - 3000 gives -1500.
    const Case cases[] = {
        {"odd differences end in .5", {w + 1, h + 3}, 0.5f, 1.5f},
        {"a screen smaller than the window", {w - 601, h - 3000}, -300.5f, -1500.0f},
        {"a large screen", {38400, 21600}, (38400.0f - w) / 2, (21600.0f - h) / 2},
    };
    for (const Case& c : cases) {
        // The fixture tells the runtime this size as the screen, so each case changes what the
        // load handler centres against.
        screen_ = c.screen;
        const Move m = openOnce();
        EXPECT_EQ(m.outerWidth, w) << c.what;
        EXPECT_EQ(m.left, c.left) << c.what;
        EXPECT_EQ(m.top, c.top) << c.what;
    }
    EXPECT_TRUE(reports_.empty());
}

// Checks where the widget itself ends up. The recorded move, divided by 15 and rounded to pixels,
// is expected as the window's position; when that x is negative the window is expected at the
// available area's top-left instead.
TEST_F(BookTest, CentredWindowKeepsItsSizeAndStartsWithinTheScreenWhereverTheMovePutIt) {
    startOn();
    const QRect area = form1()->screen()->availableGeometry();
    struct Case {
        const char* what;
        QSizeF screen;
        bool clamped;
    };
    const Case cases[] = {
        {"the screen the program is told of is the real one", QSizeF(area.width() * 15, area.height() * 15), false},
        {"smaller than the window: a negative place", QSizeF(3000, 2250), true},
    };
    for (const Case& c : cases) {
        screen_ = c.screen;
        moves_.clear();
        open("mnuViewOptions", [&](WindowInstance& chapter) {
            // The load handler has run before whileShown starts, so its one move is already
            // recorded.
            ASSERT_EQ(moves_.size(), 1u);
            const QPoint movedTo(static_cast<int>(std::lround(moves_[0].left / 15)),
                                 static_cast<int>(std::lround(moves_[0].top / 15)));
            EXPECT_EQ(movedTo.x() < 0, c.clamped) << c.what;
            EXPECT_EQ(chapter.window()->pos(), c.clamped ? area.topLeft() : movedTo) << c.what;
            EXPECT_EQ(chapter.window()->size(), QSize(582, 471)) << c.what;  // frmOptions: 8730 x 7065
            chapter.unload();
        });
    }
}

// Each case is run through halfDifference. Cases that do not raise must equal (a - b) / 2 in
// float. Infinity minus infinity and a signaling NaN are invalid operations, and FLT_MAX minus
// -FLT_MAX overflows; these must raise the runtime's floating-point error.
TEST(HalfDifference, FloatingPointFaultsRaiseTheRuntimesError) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float a, b;
        bool raises;
    };
    const Case cases[] = {
        {15360.0f, 8880.0f, false},
        {1.0f, 0.0f, false},                                    // 0.5
        {std::numeric_limits<float>::signaling_NaN(), 1.0f, true},  // invalid
        {inf, inf, true},                                       // invalid
        {FLT_MAX, -FLT_MAX, true},                              // overflow
    };
    for (const Case& c : cases) {
        bool raised = false;
        try {
            // A raising case that returns normally leaves raised false, which the check after the
            // try block reports.
            const float r = halfDifference(c.a, c.b);
            if (!c.raises) {
                EXPECT_EQ(r, (c.a - c.b) / 2.0f);
            }
        } catch (const runtime::RaisedError& e) {
            raised = true;
            EXPECT_EQ(e.error.status, runtime::kFloatingPointError);
        }
        EXPECT_EQ(raised, c.raises) << c.a << " - " << c.b;
    }
}

}  // namespace
}  // namespace kestrava::screens::testing
