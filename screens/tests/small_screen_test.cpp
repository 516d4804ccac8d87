// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The book at two device pixels to the logical pixel on a screen of 1280 x
// 1024 device pixels (640 x 512 logical, set by scaled_screen_main.cpp),
// which the menu at its stored size does not fit: the windows start within
// the screen, the menu a little narrower with its picture and hotspots
// centred in it, the focused hotspot in sight.

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "book_fixture.h"
#include "content/program_image.h"

namespace kestrava::screens::testing {
namespace {

using runtime::WindowInstance;

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

TEST_F(BookTest, TheMenuStartsWithinTheScreenWithItsHotspotsOverItsCentredPicture) {
    screen_ = QSizeF(640 * 15, 512 * 15);
    startOn(content::programImage());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    const QRect area = form1()->screen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(640, 512));
    EXPECT_TRUE(area.contains(form1()->frameGeometry())) << "the menu starts within the screen";
    EXPECT_LT(form1()->width(), 644);
    EXPECT_GT(form1()->width(), 620) << "narrowed no more than the screen needs";
    EXPECT_EQ(form1()->height(), 376);

    const QPoint offset = form1()->pictureOffset();
    EXPECT_EQ(offset, QPoint((form1()->width() - 645) / 2, 0));
    const std::pair<const char*, QRect> stored[] = {{"mnuViewOptions", QRect(464, 16, 169, 41)},
                                                    {"Label3", QRect(16, 320, 169, 41)},
                                                    {"Label1", QRect(296, 336, 49, 25)}};
    for (const auto& [name, rect] : stored) EXPECT_EQ(hotspot(name)->geometry(), rect.translated(offset)) << name;
    // The focused hotspot, top of the right column, is wholly in sight and opens its chapter.
    EXPECT_TRUE(hotspot("mnuViewOptions")->hasFocus());
    EXPECT_TRUE(area.contains(onScreen(hotspot("mnuViewOptions"))));
    bool opened = false;
    open("mnuViewOptions", [&](WindowInstance& chapter) {
        opened = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chapter.window()));
        EXPECT_TRUE(area.contains(chapter.window()->frameGeometry())) << "the chapter starts within the screen";
        chapter.unload();
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(BookTest, AChapterPlacedOffTheScreenStartsWithinIt) {
    // The program's centring on a screen it is told is far larger puts the
    // window's corner beyond the real screen's right and bottom edges.
    screen_ = QSizeF(4000 * 15, 3000 * 15);
    startOn(content::programImage());
    const QRect area = form1()->screen()->availableGeometry();
    open("Label2", [&](WindowInstance& chapter) {
        ASSERT_FALSE(moves_.empty());
        EXPECT_GT(moves_.back().left / 15, area.right()) << "placed off the screen";
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chapter.window()));
        EXPECT_TRUE(area.contains(chapter.window()->frameGeometry()));
        chapter.unload();
    });
}

}  // namespace
}  // namespace kestrava::screens::testing
