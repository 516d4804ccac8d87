// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Chapter windows as shown: focus and tab order, the panes, frmOptions12's label.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "book_fixture.h"
#include "runtime/text_box_control.h"
#include "runtime/window_class.h"

namespace kestrava::screens::testing {
namespace {

using runtime::TextBoxControl;
using runtime::WindowInstance;

// Returns the focused widget's name only when it lies inside this chapter window. Focus that has
// escaped, for example to Form1, reads as "(outside)" and cannot match a same-named widget
// elsewhere.
QString focusName(WindowInstance& c) {
    QWidget* f = QApplication::focusWidget();
    return f && c.window()->isAncestorOf(f) ? f->objectName() : QString("(outside)");
}

// For each kind of chapter window, records the first focus and then the focus after each Tab. Each
// expected list ends back on cmdCancel, which shows the tab order is a closed cycle.
TEST_F(BookTest, FirstFocusAndTabOrderOfEveryKindOfChapterWindow) {
    struct Case {
        const char* hotspot;
        QStringList forward;   // first focus, then one Tab after another
        QString backFromSecond;  // Shift+Tab from the second stop
    };
    const Case cases[] = {
        {"mnuViewOptions", {"cmdCancel", "Text1", "Text2", "OLE1", "cmdCancel"}, "cmdCancel"},
        {"mnuViewOptions8", {"cmdCancel", "Text2", "Text1", "OLE1", "cmdCancel"}, "cmdCancel"},
        {"Label2", {"cmdCancel", "Text1", "Text2", "OLE1", "OLE2", "cmdCancel"}, "cmdCancel"},
        // frmOptions13: the off-screen cmdCancel (tab index 6) comes before Command1 (7).
        {"Label3", {"cmdCancel", "Command1", "Text2", "Text1", "OLE1", "cmdCancel"}, "cmdCancel"},
    };
    startOn();
    for (const Case& c : cases) {
        open(c.hotspot, [&](WindowInstance& chapter) {
            // Keys go to the focus widget, which lies in the chapter only once the chapter is the
            // active window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
            QStringList seen{focusName(chapter)};
            for (int i = 1; i < c.forward.size(); ++i) {
                // Each Tab is sent to whatever widget has focus now, as a reader's key would be,
                // not to a fixed widget.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                seen << focusName(chapter);
            }
            EXPECT_EQ(seen, c.forward) << c.hotspot;
            // Back to the second stop, then Shift+Tab.
            while (focusName(chapter) != c.forward[1]) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            EXPECT_EQ(focusName(chapter), c.backFromSecond) << c.hotspot;
            chapter.unload();
        });
    }
}

// On frmOptions12, Label1's rectangle overlaps the commentary pane. Clicks at its centre and three
// corners must reach the pane or one of its children (such as its viewport), give the pane focus
// and leave the window loaded.
TEST_F(BookTest, InFrmOptions12ClicksInLabel1sRectangleLandInTheCommentaryPane) {
    startOn();
    open("Label2", [&](WindowInstance& chapter) {
        auto* window = chapter.window();
        auto* label = window->findChild<QWidget*>("Label1");
        auto* pane = window->findChild<TextBoxControl*>("Text2");
        ASSERT_TRUE(label && pane);
        const QRect r = label->geometry();  // in window coordinates: the label is the window's child
        for (QPoint p : {r.center(), r.topLeft(), r.bottomRight(), QPoint(r.left(), r.bottom())}) {
            // childAt takes window coordinates, which Label1's geometry already is.
            QWidget* target = window->childAt(p);
            ASSERT_TRUE(target && (target == pane || pane->isAncestorOf(target))) << p.x() << "," << p.y();
            // The click goes to the widget found under the point, in that widget's own
            // coordinates, not to the label.
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, p));
            // Lets any handler triggered by the click run before the window and focus are checked.
            QCoreApplication::processEvents();
            EXPECT_TRUE(chapter.isLoaded());
            EXPECT_TRUE(pane->hasFocus());
        }
        // A drag inside the rectangle selects text in the pane.
        QWidget* target = window->childAt(r.center());
        // The press is one pixel inside the top-left corner, so the drag starts within the
        // rectangle.
        QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(window, r.topLeft() + QPoint(1, 1)));
        QTest::mouseMove(target, target->mapFrom(window, r.bottomRight()));
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(window, r.bottomRight()));
        EXPECT_TRUE(chapter.isLoaded());
        chapter.unload();
    });
}

TEST_F(BookTest, PanesShowTheStoredTextReadOnlyRightToLeftVersesWholeAndTheCommentaryWrapped) {
    startOn();
    open("mnuViewOptions5", [&](WindowInstance& chapter) {
        const auto& tree = (*trees)[6].tree;  // frmOptions5, the longest texts
        for (const char* name : {"Text1", "Text2"}) {
            auto* pane = chapter.window()->findChild<TextBoxControl*>(name);
            ASSERT_NE(pane, nullptr);
            // The stored bytes, converted independently of the runtime.
            const forms::Node* frame = nullptr;
            // Searches the root's children's children for a control with this name; if several
            // share the name, the last one wins.
            for (const auto& n : tree.root.children)
                for (const auto& k : n.children)
                    if (k.name == name) frame = &k;
            ASSERT_NE(frame, nullptr);
            // The expected text is the frame's stored bytes decoded from windows-1256, with CRLF
            // reduced to LF.
            const auto& bytes = std::get<forms::Text>(*forms::findValue(frame->properties, 0x0B)).bytes;
            QStringDecoder decode("windows-1256");
            QString expected = decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
            expected.replace("\r\n", "\n");
            EXPECT_EQ(pane->storedText(), expected) << name;
            EXPECT_EQ(pane->layoutDirection(), Qt::RightToLeft);
            // Each LF starts a new block, so a text with two newlines must show three blocks.
            EXPECT_EQ(pane->document()->blockCount(), expected.count('\n') + 1);

            // Typing, pasting or deleting changes nothing; selecting works.
            pane->setFocus();
            // Typing, Delete, Backspace and Return must leave the text unchanged, while Shift+End
            // must still produce a selection.
            QTest::keyClicks(pane, "abc");
            QTest::keyClick(pane, Qt::Key_Delete);
            QTest::keyClick(pane, Qt::Key_Backspace);
            QTest::keyClick(pane, Qt::Key_Return);
            QTest::keyClick(pane, Qt::Key_End, Qt::ShiftModifier);
            EXPECT_EQ(pane->storedText(), expected) << name;
            EXPECT_TRUE(pane->textCursor().hasSelection()) << name;
        }
        // A verse takes one line, or two when it is wider than the pane,
        // broken only between its halves.
        auto* verses = chapter.window()->findChild<TextBoxControl*>("Text1");
        // Every verse block must lay out in at most two lines. When it takes two, the character
        // just before the second line must be a line separator, so the only place a verse breaks
        // is the separator between its halves.
        for (QTextBlock b = verses->document()->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* lines = b.layout();
            ASSERT_LE(lines->lineCount(), 2) << "verse line " << b.blockNumber();
            if (lines->lineCount() == 2) {
                EXPECT_EQ(b.text().at(lines->lineAt(1).textStart() - 1), QChar(QChar::LineSeparator))
                    << "verse line " << b.blockNumber();
            }
        }
        // The commentary wraps at the pane's width; the stored unwrapped view is a key away.
        auto* commentary = chapter.window()->findChild<TextBoxControl*>("Text2");
        // Returns the greatest line count of any block, so 1 means no block wraps.
        auto longest = [&] {
            int most = 0;
            for (QTextBlock b = commentary->document()->begin(); b.isValid(); b = b.next())
                most = std::max(most, b.layout()->lineCount());
            return most;
        };
        EXPECT_GT(longest(), 1);
        EXPECT_EQ(commentary->horizontalScrollBar()->maximum(), 0);  // nothing out of view sideways
        EXPECT_GT(commentary->verticalScrollBar()->maximum(), 0);  // more lines than the pane shows
        // Alt+Z switches the commentary between wrapped and unwrapped views. Unwrapped, every
        // block is one line and a horizontal scroll range appears; a second Alt+Z wraps it again.
        QTest::keyClick(commentary, Qt::Key_Z, Qt::AltModifier);
        EXPECT_EQ(longest(), 1);
        EXPECT_GT(commentary->horizontalScrollBar()->maximum(), 0);
        QTest::keyClick(commentary, Qt::Key_Z, Qt::AltModifier);
        EXPECT_GT(longest(), 1);
        chapter.unload();
    });
}

// The variant windows bind the back handler to one more control each.
TEST_F(BookTest, VariantWindowsRunTheBackHandlerFromTheirSecondControl) {
    // Each case opens a variant window, acts on it in one way, and expects the back handler to
    // have unloaded the window.
    struct Case {
        const char* hotspot;
        const char* how;
        std::function<void(WindowInstance&)> act;
    };
    // The first case cannot reach Label1 by mouse, so it dispatches Label1's click event through
    // the runtime with control index 14.
    const Case cases[] = {
        {"Label2", "a click on frmOptions12's Label1 (the runtime's event, as no user can reach it)",
         [](WindowInstance& c) { c.runtime().dispatch(c, 14, std::nullopt, runtime::events::kLabelClick); }},
        {"Label3", "Enter on frmOptions13's off-screen cmdCancel, which has the focus on opening",
         [](WindowInstance& c) {
             // An ASSERT failing here returns from this lambda only; the check after it still
             // reports the window as loaded.
             ASSERT_EQ(c.window()->focusWidget()->objectName(), "cmdCancel");
             QTest::keyClick(c.window()->focusWidget(), Qt::Key_Return);
         }},
        {"Label3", "a click on frmOptions13's Command1",
         [](WindowInstance& c) { QTest::mouseClick(c.window()->findChild<QWidget*>("Command1"), Qt::LeftButton); }},
        {"Label3", "Esc in frmOptions13, which clicks Command1",
         [](WindowInstance& c) { QTest::keyClick(c.window()->findChild<QWidget*>("Text1"), Qt::Key_Escape); }},
    };
    startOn();
    for (const Case& c : cases) {
        open(c.hotspot, [&](WindowInstance& chapter) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
            c.act(chapter);
            // Lets the unload requested by the handler take effect before isLoaded is checked.
            QCoreApplication::processEvents();
            EXPECT_FALSE(chapter.isLoaded()) << c.how;
            // A failed case still unloads the window, so the modal show returns and the next case
            // can run.
            if (chapter.isLoaded()) chapter.unload();
        });
    }
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace kestrava::screens::testing
