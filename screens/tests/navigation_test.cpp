// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1's hotspots, modal navigation and program end.

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "app/slots.h"
#include "book_fixture.h"
#include "forms/directory.h"
#include "runtime/command_button_control.h"
#include "runtime/text_box_control.h"

namespace kestrava::screens::testing {
namespace {

using runtime::WindowInstance;

// ASSERT_NE returns only from this helper, so a missing back button fails the test but the caller
// keeps running.
void clickBack(WindowInstance& chapter) {
    auto* back = chapter.window()->cancelButton();
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
}

// Each hotspot is paired with its slot in instanceSlots().windows, its window's object name and
// the caption expected on that window.
struct Chapter {
    const char* hotspot;
    std::uint32_t classIndex;
    const char* window;
    const char* caption;
};
// Slot indices run from 1 to 14, the same slots that are checked after the loop.
const Chapter kChapters[] = {
    {"mnuViewOptions", 1, "frmOptions", "المقدمة"},
    {"mnuViewOptions1", 2, "frmOptions1", "القول في البسملة والمد والقصر"},
    {"mnuViewOptions2", 3, "frmOptions2", "القول في هاء الكناية"},
    {"mnuViewOptions3", 4, "frmOptions3", "القول في الهمزتين من كلمة"},
    {"mnuViewOptions4", 5, "frmOptions4", "القول في الهمزتين من كلمتين"},
    {"mnuViewOptions5", 6, "frmOptions5", "القول في الهمز المفرد"},
    {"mnuViewOptions6", 7, "frmOptions6", "القول في نقل حركة الهمزة إلى الساكن قبلها"},
    {"mnuViewOptions7", 8, "frmOptions7", "القول في الإظهار والإدغام"},
    {"mnuViewOptions8", 9, "frmOptions8", "القول في النون الساكنة والتنوين عند اللام والراء"},
    {"mnuViewOptions9", 10, "frmOptions9", "القول في الفتح والإمالة وبين اللفظين"},
    {"mnuViewOptions10", 11, "frmOptions10", "القول في الراءات واللامات"},
    {"mnuViewOptions11", 12, "frmOptions11", "القول في ياءات الإضافة"},
    {"Label2", 13, "frmOptions12", "القول في ياءات الزوائد"},
    {"Label3", 14, "frmOptions13", "خاتمة نسأل الله حسنها"},
};

TEST_F(BookTest, EachHotspotOpensExactlyItsWindowModallyOverForm1) {
    startOn();
    for (const Chapter& c : kChapters) {
        bool shown = false;
        // The callback runs while the chapter is shown modally; clickBack ends that showing, and
        // open() returns after it.
        open(c.hotspot, [&](WindowInstance& chapter) {
            shown = true;
            EXPECT_EQ(&chapter, app::instanceSlots().windows[c.classIndex].get()) << c.hotspot;
            EXPECT_EQ(chapter.objectName(), c.window);
            EXPECT_EQ(chapter.window()->windowTitle(), QString::fromUtf8(c.caption)) << c.window;
            EXPECT_EQ(runtime_->loadedWindowCount(), 2u);  // Form1 and this one only
            EXPECT_TRUE(chapter.isShownModally());
            EXPECT_EQ(chapter.window()->windowModality(), Qt::ApplicationModal);
            clickBack(chapter);
        });
        EXPECT_TRUE(shown) << c.hotspot;
        EXPECT_EQ(loadedChapter(), nullptr);
    }
    // Every slot once filled stays filled; Form1 needs none.
    for (std::uint32_t i = 1; i < 15; ++i) EXPECT_TRUE(app::instanceSlots().windows[i]) << i;
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(endings_.empty());
}

TEST_F(BookTest, Form1TakesNoInputWhileAChapterIsShown) {
    startOn();
    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        // Both clicks reach Form1 while it is blocked: slot 5, which mnuViewOptions4 would fill,
        // stays empty, and the program does not end.
        clickOnForm1("mnuViewOptions4");
        clickOnForm1("Label1");  // the exit hotspot
        QCoreApplication::processEvents();
        EXPECT_FALSE(app::instanceSlots().windows[5]);
        EXPECT_TRUE(endings_.empty());
        EXPECT_TRUE(chapter.isLoaded());
        clickBack(chapter);
    });
    // Back at Form1, its hotspots work again.
    bool shown = false;
    open("mnuViewOptions4", [&](WindowInstance& chapter) {
        shown = true;
        clickBack(chapter);
    });
    EXPECT_TRUE(shown);
}

TEST_F(BookTest, BackEscSpaceEnterAndCloseBoxEachCloseTheChapter) {
    struct Closer {
        const char* how;
        std::function<void(WindowInstance&)> close;
    };
    // Each closer opens and closes the same chapter in turn, starting from Form1 each time.
    const Closer closers[] = {
        {"back button", clickBack},
        {"Esc in the commentary pane",
         [](WindowInstance& c) {
             // The chapter's second text pane; Esc pressed there has to close the window as well.
             auto* pane = c.window()->findChild<QWidget*>("Text2");
             pane->setFocus();
             QTest::keyClick(pane, Qt::Key_Escape);
         }},
        {"Space right after opening",
         [](WindowInstance& c) { QTest::keyClick(c.window()->focusWidget(), Qt::Key_Space); }},
        {"Enter right after opening",
         [](WindowInstance& c) { QTest::keyClick(c.window()->focusWidget(), Qt::Key_Return); }},
        {"close box", [](WindowInstance& c) { c.window()->close(); }},
    };
    startOn();
    for (const Closer& closer : closers) {
        open("mnuViewOptions7", [&](WindowInstance& chapter) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
            closer.close(chapter);
            QCoreApplication::processEvents();
            EXPECT_FALSE(chapter.isLoaded()) << closer.how;
            // Unloads a chapter that failed to close, so the next closer still starts from Form1.
            if (chapter.isLoaded()) chapter.unload();
        });
        EXPECT_EQ(loadedChapter(), nullptr) << closer.how;
    }
    EXPECT_TRUE(endings_.empty());
}

TEST_F(BookTest, Form1TakesTheFirstClickAfterTheChapterWindowIsGone) {
    // The reader opens a chapter, closes it and clicks again at once. QTest
    // spaces its clicks well apart so that none pairs into a double click;
    // a reader's come as fast as the hand goes, so the clock is set back to
    // `pause` milliseconds after the opening click.
    struct Case {
        const char* how;
        std::function<void(WindowInstance&)> close;
        const char* again;  // the hotspot clicked next
        int pause;
    };
    const auto unload = [](WindowInstance& c) { c.unload(); };
    const auto escape = [](WindowInstance& c) { QTest::keyClick(c.window()->focusWidget(), Qt::Key_Escape); };
    const auto backClicked = [](WindowInstance& c) {
        QWidget* back = c.window()->cancelButton();
        QTest::mouseClick(c.window()->windowHandle(), Qt::LeftButton, {}, back->mapTo(c.window(), back->rect().center()));
    };
    const Case cases[] = {
        {"unloaded, the same hotspot at once", unload, "mnuViewOptions2", 1},
        {"Esc, the same hotspot at once", escape, "mnuViewOptions2", 1},
        {"Esc, the same hotspot after 150 ms", escape, "mnuViewOptions2", 150},
        {"Esc, the same hotspot after 300 ms", escape, "mnuViewOptions2", 300},
        {"back button clicked, the same hotspot at once", backClicked, "mnuViewOptions2", 1},
        {"unloaded, the next hotspot at once", unload, "mnuViewOptions3", 1},
    };
    startOn();
    for (const Case& c : cases) {
        int openingPress = 0;
        open("mnuViewOptions2", [&](WindowInstance& chapter) {
            // Read inside the callback, while the opening click is still being delivered, so this
            // is the time of the opening press.
            openingPress = QTest::lastMouseTimestamp;  // the release is still being delivered
            ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
            c.close(chapter);
            EXPECT_FALSE(chapter.isLoaded()) << c.how;
        });
        ASSERT_EQ(loadedChapter(), nullptr) << c.how;
        // With pause 1 the clock is set to the opening press itself; with pause 300 it is set 299
        // ms later.
        QTest::lastMouseTimestamp = openingPress + c.pause - 1;
        bool shown = false;
        open(c.again, [&](WindowInstance& chapter) {
            shown = true;
            chapter.unload();
        });
        EXPECT_TRUE(shown) << c.how;
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(BookTest, SecondOpeningReusesTheInstanceRebuildsAndRunsLoadAgain) {
    startOn();
    WindowInstance* first = nullptr;
    QPointer<QWidget> firstWindow;
    open("mnuViewOptions5", [&](WindowInstance& chapter) {
        first = &chapter;
        firstWindow = chapter.window();
        auto* pane = chapter.window()->findChild<runtime::TextBoxControl*>("Text2");
        // Scrolls to the bottom and selects everything, so the test can check that opening again
        // starts from a fresh state.
        pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
        pane->selectAll();
        clickBack(chapter);
    });
    QCoreApplication::processEvents();
    // The QPointer turns null because unloading deleted the window.
    EXPECT_TRUE(firstWindow.isNull());  // unloading destroyed the window
    ASSERT_EQ(moves_.size(), 1u);
    // A larger screen, so the second centring has to use the screen size at that moment and come
    // out further right.
    screen_ = QSizeF(19200, 14400);
    open("mnuViewOptions5", [&](WindowInstance& chapter) {
        EXPECT_EQ(&chapter, first);
        EXPECT_EQ(chapter.loadCount(), 2u);
        auto* pane = chapter.window()->findChild<runtime::TextBoxControl*>("Text2");
        EXPECT_EQ(pane->verticalScrollBar()->value(), 0);
        EXPECT_FALSE(pane->textCursor().hasSelection());
        EXPECT_EQ(chapter.window()->focusWidget()->objectName(), "cmdCancel");
        clickBack(chapter);
    });
    ASSERT_EQ(moves_.size(), 2u);  // centred anew, on the screen of that moment
    EXPECT_GT(moves_[1].left, moves_[0].left);
}

TEST_F(BookTest, AChapterOpenedAgainBeforeItsLastShowingHasReturnedOpensWithoutAnError) {
    // Esc and a click on the menu in the same moment: the second showing
    // starts before the first one's modal loop has wound down.
    startOn();
    open("mnuViewOptions5", [&](WindowInstance& chapter) {
        clickBack(chapter);
        ASSERT_FALSE(chapter.isLoaded());
        // Fires inside the second showing's modal loop and checks that the chapter was loaded and
        // shown again.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(chapter.isLoaded() && chapter.isShownModally());
            if (chapter.isLoaded()) chapter.unload();
        });
        runtime::FormWindow* form1 = runtime_->startupInstance()->window();
        QWidget* spot = form1->findChild<QWidget*>("mnuViewOptions5");
        // Clicks Form1's hotspot while the first showing's modal loop is still unwinding.
        QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, spot->geometry().center());
        // A load count of two means Load ran again for the second showing.
        EXPECT_EQ(chapter.loadCount(), 2u);
    });
    EXPECT_TRUE(reports_.empty()) << (reports_.empty() ? "" : reports_[0].describe());
    EXPECT_TRUE(endings_.empty());
}

TEST_F(BookTest, ExitHotspotEndsAtOnceAndClosingForm1Ends) {
    startOn();
    clickOnForm1("Label1");
    // The exit hotspot ends the program with code 0, and by then every window is unloaded.
    EXPECT_EQ(endings_, std::vector<int>{0});
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(runtime_->loadedWindowCount(), 0u);

    // Empties the slots and drops the runtime, so the second start begins with nothing loaded.
    app::emptySlots();
    runtime_.reset();
    endings_.clear();
    startOn();
    form1()->close();
    EXPECT_EQ(endings_, std::vector<int>{0});
    EXPECT_TRUE(reports_.empty());
}

TEST_F(BookTest, ClicksOutsideTheHotspotsDoNothing) {
    startOn();
    // The title block, a gap between two buttons, the border, and past the picture.
    for (QPoint p : {QPoint(320, 150), QPoint(500, 60), QPoint(2, 2), QPoint(640, 370)}) {
        clickOnForm1(p);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(loadedChapter(), nullptr);
    EXPECT_TRUE(endings_.empty());
    // Every slot stays empty, slot 0 included.
    for (const auto& slot : app::instanceSlots().windows) EXPECT_FALSE(slot);
}

TEST_F(BookTest, RejectedChapterStreamEndsThroughTheRuntimesReport) {
    std::vector<std::uint8_t> broken = *image;
    auto stream = forms::locateStream(broken, 0, 4);  // frmOptions3
    ASSERT_TRUE(stream.ok());
    const auto at = static_cast<std::size_t>(stream->data() - broken.data());
    // Changes the last byte of frmOptions3's stream, so showing that chapter fails.
    broken[at + stream->size() - 1] = 0x05;  // its end code
    startOn(broken);
    clickOnForm1("mnuViewOptions3");
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_LT(reports_[0].status, 0);
    EXPECT_EQ(reports_[0].method, "Show");
    EXPECT_EQ(reports_[0].objectName, "frmOptions3");
    EXPECT_EQ(reports_[0].interfaceGuid, (*trees)[4].tree.interfaceGuid);
    // The failure is reported once, for Show on frmOptions3, and the program ends with code 1.
    EXPECT_EQ(endings_, std::vector<int>{1});
    EXPECT_EQ(loadedChapter(), nullptr);
}

}  // namespace
}  // namespace kestrava::screens::testing
