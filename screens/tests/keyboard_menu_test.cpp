// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1's menu from the keyboard: a ring that Tab, Shift+Tab and the arrow
// keys move over the hotspots in reading order; Enter or Space opens.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "book_fixture.h"

namespace kestrava::screens::testing {
namespace {

using runtime::WindowInstance;

// Twelve chapter hotspots, then Label2, Label3 and the exit, Label1, in the order Tab visits them;
// one Tab past the last one goes back to the first.
const QStringList kReadingOrder = {
    "mnuViewOptions",  "mnuViewOptions1", "mnuViewOptions2",  "mnuViewOptions3",  "mnuViewOptions4",
    "mnuViewOptions5", "mnuViewOptions6", "mnuViewOptions7",  "mnuViewOptions8",  "mnuViewOptions9",
    "mnuViewOptions10", "mnuViewOptions11", "Label2",          "Label3",           "Label1"};

// Gives "(none)" when nothing has focus, so a failed comparison shows that focus was lost instead
// of crashing.
QString focused() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString("(none)");
}

// Sends each key to whatever has focus right then, so a run of presses follows the focus as each
// press moves it.
void press(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

TEST_F(BookTest, TabAndShiftTabMoveTheRingInReadingOrder) {
    startOn();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    // The first entry records the hotspot that has focus as soon as Form1 is active.
    QStringList seen{focused()};
    // Fifteen presses: fourteen reach each later hotspot in turn, and the fifteenth wraps back to
    // the first.
    for (int i = 1; i <= kReadingOrder.size(); ++i) {
        press(Qt::Key_Tab);
        seen << focused();
    }
    EXPECT_EQ(seen, kReadingOrder + QStringList{kReadingOrder.front()});  // round to the start again
    // Shift+Tab from the first hotspot wraps round to the last one, the exit.
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), kReadingOrder.back());
}

TEST_F(BookTest, ArrowKeysMoveWithinAColumnAndAcross) {
    struct Case {
        const char* from;
        Qt::Key key;
        const char* to;
    };
    // Each case moves one step from a known hotspot; a hotspot at an edge keeps focus when there
    // is nothing further that way.
    const Case cases[] = {
        {"mnuViewOptions", Qt::Key_Down, "mnuViewOptions1"},
        {"mnuViewOptions1", Qt::Key_Up, "mnuViewOptions"},
        {"mnuViewOptions", Qt::Key_Up, "mnuViewOptions"},  // the top stays
        {"mnuViewOptions", Qt::Key_Left, "mnuViewOptions7"},
        {"mnuViewOptions7", Qt::Key_Right, "mnuViewOptions"},
        {"mnuViewOptions4", Qt::Key_Left, "mnuViewOptions11"},
        {"mnuViewOptions11", Qt::Key_Down, "Label2"},
        {"Label3", Qt::Key_Right, "Label1"},  // the exit lies between the columns' last rows
        {"Label1", Qt::Key_Right, "mnuViewOptions6"},
        {"mnuViewOptions6", Qt::Key_Right, "mnuViewOptions6"},  // nothing further right
        {"mnuViewOptions6", Qt::Key_Down, "Label1"},             // the exit below the columns
    };
    startOn();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    for (const Case& c : cases) {
        // Focus is set directly in every case, so a case does not depend on where the one before
        // it left the focus.
        hotspot(c.from)->setFocus(Qt::TabFocusReason);
        press(c.key);
        EXPECT_EQ(focused(), c.to) << c.from << " key " << c.key;
    }
}

TEST_F(BookTest, TheRingFollowsTheHotspotAndEnterOrSpaceOpensIt) {
    startOn();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    // Grabbed before mnuViewOptions3 takes focus, to compare what its ring changes.
    const QImage before = form1()->grab().toImage();
    hotspot("mnuViewOptions3")->setFocus(Qt::TabFocusReason);
    const QImage ringed = form1()->grab().toImage();
    const QRect r = hotspot("mnuViewOptions3")->geometry();
    // Three points just inside the hotspot's edges have to change colour once the ring is drawn.
    for (QPoint p : {r.topLeft() + QPoint(1, 1), QPoint(r.center().x(), r.bottom() - 1), QPoint(r.right() - 1, r.center().y())})
        EXPECT_NE(ringed.pixel(p), before.pixel(p)) << "no ring at " << p.x() << "," << p.y();
    // The centre stays the same, so the ring runs only along the edges; the next line checks that
    // another hotspot is left untouched.
    EXPECT_EQ(ringed.pixel(r.center()), before.pixel(r.center())) << "the ring hides the button";
    const QRect other = hotspot("mnuViewOptions2")->geometry();
    EXPECT_EQ(ringed.copy(other), before.copy(other));

    struct Case {
        const char* spot;
        Qt::Key key;
    };
    for (const Case& c : {Case{"mnuViewOptions3", Qt::Key_Return}, Case{"Label3", Qt::Key_Space}}) {
        QString opened;
        // Back from the chapter opened before, once it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form1()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
        hotspot(c.spot)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused(), c.spot);
        // The zero-delay timer fires inside the modal loop the key starts; it records which
        // chapter loaded and unloads it, which lets press() return.
        QTimer::singleShot(0, [&] {
            if (WindowInstance* chapter = loadedChapter()) {
                opened = QString::fromStdString(chapter->objectName());
                chapter->unload();
            }
        });
        press(c.key);
        // Return on mnuViewOptions3 opens frmOptions3, and Space on Label3 opens frmOptions13.
        EXPECT_EQ(opened, c.key == Qt::Key_Return ? "frmOptions3" : "frmOptions13") << c.spot;
    }
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace kestrava::screens::testing
