// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader learns of the book through Qt's accessibility
// interfaces: the hotspots are buttons named by the chapters they open, the
// panes read-only texts named by their frames, the listening control a
// button with its state, the back button "رجوع". On the compiled book.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTextBlock>

#include "book_fixture.h"
#include "content/program_image.h"
#include "runtime/audio/listening_player.h"
#include "runtime/audio/recording_player.h"
#include "runtime/audio/tests/test_sink.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"

namespace kestrava::screens::testing {
namespace {

using runtime::WindowInstance;

// Finds the accessibility interface Qt gives the object and records a non-fatal failure naming the
// object when there is none; the test goes on after that failure, so callers still check the
// result for null before using it.
QAccessibleInterface* accessible(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    EXPECT_NE(i, nullptr) << o->objectName().toStdString();
    return i;
}

// Gives an empty string when the object has no interface, so a missing interface shows up as a
// failed name comparison and not as a crash.
QString name(QObject* o) {
    QAccessibleInterface* i = accessible(o);
    return i ? i->text(QAccessible::Name) : QString();
}

// The objects a window's interface lists as its children, in its order.
std::vector<QObject*> childrenOf(QAccessibleInterface* window) {
    // A child without an interface is pushed as null, so the list keeps the window's count and
    // positions and a comparison against another order still lines up.
    std::vector<QObject*> out;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* c = window->child(i);
        out.push_back(c ? c->object() : nullptr);
        if (c) {
            // Each child must report the same index it was fetched at; otherwise reading the
            // window by index and asking a child where it stands would disagree.
            EXPECT_EQ(window->indexOfChild(c), i);
        }
    }
    return out;
}

// The window's direct children in the order Tab reaches them (or what they
// hold), pressing Tab from the focus the window was shown with until it comes round.
std::vector<QObject*> tabOrderOf(QWidget* window) {
    // Tab is pressed from the current focus until it comes back to where it started, until focus
    // is lost, or for at most 64 presses, so a focus that never cycles back cannot hang the test.
    std::vector<QObject*> order;
    QWidget* start = QApplication::focusWidget();
    QWidget* f = start;
    for (int i = 0; f && i < 64; ++i) {
        QWidget* top = f;
        while (top && top->parentWidget() != window) top = top->parentWidget();
        if (top && std::find(order.begin(), order.end(), top) == order.end()) order.push_back(top);
        QTest::keyClick(f, Qt::Key_Tab);
        f = QApplication::focusWidget();
        if (f == start) break;
    }
    return order;
}

// The exit hotspot is only checked for its role and name and is never pressed; each of the other
// hotspots is pressed through the accessible press action.
TEST_F(BookTest, HotspotsAreButtonsNamedByTheChaptersTheyOpenAndPressingOneOpensIt) {
    startOn(content::programImage());
    QAccessibleInterface* exit = accessible(hotspot("Label1"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->role(), QAccessible::Button);
    EXPECT_EQ(exit->text(QAccessible::Name), QString::fromUtf8("خروج"));

    for (const char* spot : {"mnuViewOptions", "mnuViewOptions6", "mnuViewOptions7", "Label2", "Label3"}) {
        QAccessibleInterface* button = accessible(hotspot(spot));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button) << spot;
        const QString said = button->text(QAccessible::Name);
        EXPECT_FALSE(said.isEmpty()) << spot;
        ASSERT_NE(button->actionInterface(), nullptr) << spot;
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QString opened;
        // The check is queued before the press. Because the title is read right after the press
        // returns, it must have run while the press was still being handled. It takes the loaded
        // chapter's title and unloads the chapter.
        QTimer::singleShot(0, [&] {
            if (WindowInstance* chapter = loadedChapter()) {
                opened = chapter->window()->windowTitle();
                chapter->unload();
            }
        });
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(opened, said) << spot << ": the name is the caption of the window the hotspot opens";
    }
    // No runtime error may have been reported during any of the presses.
    EXPECT_TRUE(reports_.empty());
}

TEST_F(BookTest, TheMenuIsAFrameNamedByItsCaptionWithItsButtonsInTabOrder) {
    startOn(content::programImage());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    QAccessibleInterface* menu = accessible(form1());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->role(), QAccessible::Window);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("Tessavorn"));
    const std::vector<QObject*> listed = childrenOf(menu);
    // The menu lists exactly 15 children, and that list must match the Tab order element for
    // element, including the exit hotspot in last place.
    EXPECT_EQ(listed.size(), 15u);
    EXPECT_EQ(listed.back(), hotspot("Label1")) << "the exit comes last, as Tab reaches it";
    EXPECT_EQ(listed, tabOrderOf(form1()));
}

TEST_F(BookTest, AChapterIsADialogNamedByItsTitleWithNamedGroupsInTabOrderAndNothingOutOfSight) {
    startOn(content::programImage());
    for (const char* spot : {"mnuViewOptions", "mnuViewOptions3", "Label2", "Label3"}) {
        open(spot, [&](WindowInstance& chapter) {
            runtime::FormWindow* w = chapter.window();
            QAccessibleInterface* window = accessible(w);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->role(), QAccessible::Dialog) << spot;
            EXPECT_EQ(window->text(QAccessible::Name), w->windowTitle()) << spot;
            EXPECT_FALSE(w->windowTitle().isEmpty());

            const std::vector<QObject*> listed = childrenOf(window);
            for (QObject* o : listed) {
                QAccessibleInterface* c = accessible(o);
                ASSERT_NE(c, nullptr);
                // Frames, whether reported as groupings or as client areas, must carry a name, or
                // a screen reader announces them as nameless groups.
                if (c->role() == QAccessible::Grouping || c->role() == QAccessible::Client) {
                    EXPECT_FALSE(c->text(QAccessible::Name).isEmpty()) << spot << ": an unnamed group";
                }
                // Every child in the list is taken to be a widget. Its rectangle is mapped into
                // the window's coordinates, and one lying wholly outside the window's rectangle
                // fails the test.
                const auto* control = static_cast<QWidget*>(o);
                EXPECT_TRUE(QRect(control->mapTo(w, QPoint(0, 0)), control->size()).intersects(w->rect()))
                    << spot << ": " << o->objectName().toStdString() << " lies out of sight";
            }
            QStringList groups;
            for (QObject* o : listed)
                if (accessible(o)->role() == QAccessible::Grouping) groups << name(o);
            EXPECT_TRUE(groups.contains(QString::fromUtf8("المتن")) && groups.contains(QString::fromUtf8("الشرح")))
                << spot << ": " << groups.join(u',').toStdString();
            // What Tab does not reach (a frame around nothing that takes the
            // focus) follows what it does.
            std::vector<QObject*> reached = tabOrderOf(w);
            // What Tab reaches must come first in the list. For example, if seven children are
            // listed and Tab reaches five, those five must be the first five in the list, in the
            // same order; the last two are what Tab skips.
            ASSERT_LE(reached.size(), listed.size());
            EXPECT_EQ(std::vector<QObject*>(listed.begin(), listed.begin() + static_cast<long>(reached.size())), reached)
                << spot;
            chapter.unload();
        });
    }
    // Once every chapter has been unloaded, the menu must still report itself as a window.
    EXPECT_EQ(accessible(form1())->role(), QAccessible::Window) << "the menu, shown modelessly";
}

TEST_F(BookTest, ChapterControlsHaveTheirNamesRolesAndStates) {
    startOn(content::programImage());
    for (const char* spot : {"mnuViewOptions", "Label2", "Label3"}) {
        open(spot, [&](WindowInstance& chapter) {
            runtime::FormWindow* w = chapter.window();
            for (const auto& [pane, named] : {std::pair{"Text1", "المتن"}, std::pair{"Text2", "الشرح"}}) {
                auto* box = w->findChild<runtime::TextBoxControl*>(pane);
                QAccessibleInterface* text = accessible(box);
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->text(QAccessible::Name), QString::fromUtf8(named)) << spot << " " << pane;
                EXPECT_EQ(text->role(), QAccessible::EditableText);
                EXPECT_TRUE(text->state().readOnly) << spot << " " << pane;
                QAccessibleTextInterface* reading = text->textInterface();
                ASSERT_NE(reading, nullptr);
                const QString first = box->document()->firstBlock().text();
                // The pane's text interface must give back the same characters as the document's
                // first block, so a reader hears the verse text itself and not some other
                // rendering of it.
                EXPECT_EQ(reading->text(0, static_cast<int>(first.size())), first) << spot << " " << pane;
            }
            QWidget* back = w->cancelButton();
            EXPECT_EQ(name(back), QString::fromUtf8("رجوع"));
            EXPECT_EQ(accessible(back)->role(), QAccessible::Button);

            // The listening control the reader sees: a button with its state.
            runtime::OleContainer* listening = nullptr;
            // Only a listening control whose left edge maps to a non-negative x inside the window
            // counts; controls placed to the left of the window are skipped, and if more than one
            // qualifies the last one found is used.
            for (auto* ole : w->findChildren<runtime::OleContainer*>())
                if (ole->mapTo(w, QPoint(0, 0)).x() >= 0) listening = ole;
            ASSERT_NE(listening, nullptr);
            QAccessibleInterface* control = accessible(listening);
            EXPECT_EQ(control->role(), QAccessible::Button);
            EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8("استماع"));
            EXPECT_FALSE(control->state().pressed);
            EXPECT_FALSE(control->state().disabled);
            const QString usage = QString::fromUtf8("انقر مرتين أو اضغط Enter لسماع تسجيل الباب");
            EXPECT_EQ(control->text(QAccessible::Description), usage) << spot;

            // The test sinks pull data only when asked, so the press starts playback and the
            // control must then report itself as pressed.
            auto log = std::make_shared<audio::testing::SinkLog>();
            listening->player()->setPlaybackFactory(audio::testing::playingThrough(audio::testing::testSinks(
                log, audio::recordingFormat(), audio::testing::TestSink::Pull::OnRequest)));
            control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_TRUE(control->state().pressed) << spot << ": playing";
            // Swapping in a factory that always fails with a reason makes the next press end up
            // not pressed and disabled. The player's English message on standard error is captured
            // and thrown away.
            listening->player()->setPlaybackFactory(audio::testing::playingThrough([](audio::Failure& whyNot) -> std::unique_ptr<audio::AudioSink> {
                whyNot = "no audio output device";
                return nullptr;
            }));
            ::testing::internal::CaptureStderr();
            control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            ::testing::internal::GetCapturedStderr();
            EXPECT_FALSE(control->state().pressed);
            EXPECT_TRUE(control->state().disabled) << spot << ": cannot play";
            // Once playback cannot happen, the description gives the Arabic reason in place of the
            // usage hint.
            EXPECT_EQ(control->text(QAccessible::Description),
                      QStringLiteral("تعذّر تشغيل التسجيل: لا يوجد جهاز لإخراج الصوت."))
                << spot << ": why, in place of how it is used";
            chapter.unload();
        });
    }
}

}  // namespace
}  // namespace kestrava::screens::testing
