// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The book on a screen of two device pixels to the logical pixel
// (QT_SCALE_FACTOR=2, on a screen of 2560 x 1600 device pixels, set by
// scaled_screen_main.cpp): the menu picture drawn
// at twice its size and smoothly, the hotspots over their buttons, the
// chapter windows in their layout with text drawn at the device's resolution.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "book_fixture.h"
#include "content/program_image.h"
#include "runtime/text_box_control.h"

namespace kestrava::screens::testing {
namespace {

using runtime::WindowInstance;

TEST_F(BookTest, MenuPictureIsDrawnAtTwiceItsSizeSmoothlyUnderItsHotspots) {
    startOn(content::programImage());
    ASSERT_EQ(form1()->devicePixelRatio(), 2.0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    EXPECT_EQ(form1()->size(), QSize(644, 376));
    const QImage drawn = form1()->grab().toImage();
    ASSERT_EQ(drawn.size(), QSize(1288, 752));

    // Each picture pixel covers two by two device pixels; drawn in blocks,
    // every such square would be of one colour.
    int squares = 0, uniform = 0;
    for (int y = 0; y + 1 < drawn.height(); y += 2)
        for (int x = 0; x + 1 < drawn.width(); x += 2) {
            const QRgb c = drawn.pixel(x, y);
            ++squares;
            if (drawn.pixel(x + 1, y) == c && drawn.pixel(x, y + 1) == c && drawn.pixel(x + 1, y + 1) == c) ++uniform;
        }
    EXPECT_LT(uniform, squares * 9 / 10) << "the picture is scaled up in blocks";

    // The same picture at the same logical place: each two-by-two square of
    // device pixels averages to about the picture's pixel there.
    const QImage picture = form1()->picture().toImage().convertToFormat(QImage::Format_RGB32);
    double difference = 0;
    int compared = 0;
    for (int y = 0; y < 376; ++y)
        for (int x = 0; x < 644; ++x) {
            int square = 0;
            for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                square += qGray(drawn.pixel(2 * x + d.x(), 2 * y + d.y()));
            difference += std::abs(square / 4.0 - qGray(picture.pixel(x, y)));
            ++compared;
        }
    EXPECT_LT(difference / compared, 8.0) << "the picture is not where it is at one device pixel to the logical one";

    // The hotspots keep their logical rectangles, so they lie over the same drawn buttons.
    EXPECT_EQ(hotspot("mnuViewOptions")->geometry(), QRect(464, 16, 169, 41));
    EXPECT_EQ(hotspot("Label3")->geometry(), QRect(16, 320, 169, 41));
    EXPECT_EQ(hotspot("Label1")->geometry(), QRect(296, 336, 49, 25));
}

TEST_F(BookTest, MaximisedTheMenuKeepsItsPictureAndHotspotsCentredAndRestoredGoesBack) {
    startOn(content::programImage());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    const QRect stored = hotspot("mnuViewOptions")->geometry();
    form1()->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form1()->width() > 1000; }));
    const QPoint offset = form1()->pictureOffset();
    EXPECT_EQ(offset, QPoint((form1()->width() - 645) / 2, (form1()->height() - 377) / 2));
    EXPECT_GT(offset.x(), 300);
    EXPECT_EQ(hotspot("mnuViewOptions")->geometry(), stored.translated(offset));
    // The picture is drawn there: its top-left pixel at the offset, the area around it plain.
    const QImage drawn = form1()->grab().toImage();
    const QImage picture = form1()->picture().toImage();
    const QRgb corner = picture.pixel(0, 0), inner = picture.pixel(100, 100);
    auto near = [](QRgb a, QRgb b) { return std::abs(qGray(a) - qGray(b)) < 24; };
    EXPECT_TRUE(near(drawn.pixel(2 * (offset.x() + 100), 2 * (offset.y() + 100)), inner));
    EXPECT_TRUE(near(drawn.pixel(2 * offset.x() + 1, 2 * offset.y() + 1), corner));
    EXPECT_EQ(drawn.pixel(10, 10), form1()->palette().color(QPalette::Window).rgb());

    form1()->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form1()->width() < 1000; }));
    EXPECT_EQ(form1()->pictureOffset(), QPoint(0, 0));
    EXPECT_EQ(hotspot("mnuViewOptions")->geometry(), stored);
}

TEST_F(BookTest, ChapterWindowsKeepTheirLayoutAndDrawTextAtTheDevicesResolution) {
    startOn(content::programImage());
    open("mnuViewOptions", [&](WindowInstance& chapter) {
        runtime::FormWindow* w = chapter.window();
        EXPECT_EQ(w->size(), QSize(582, 471));
        auto* pane = w->findChild<runtime::TextBoxControl*>("Text1");
        EXPECT_EQ(pane->parentWidget()->geometry(), QRect(8, 0, 569, 217));
        EXPECT_EQ(pane->geometry(), QRect(8, 16, 553, 193));
        EXPECT_EQ(w->cancelButton()->geometry(), QRect(256, 440, 97, 25));
        const QImage text = pane->viewport()->grab().toImage();
        EXPECT_EQ(text.devicePixelRatio(), 2.0);
        EXPECT_EQ(text.size(), pane->viewport()->size() * 2);
        chapter.unload();
    });
}

}  // namespace
}  // namespace kestrava::screens::testing
