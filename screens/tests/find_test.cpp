// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding words: the menu's find dialog over the whole book and the chapter
// windows' find bar, on a catalogue whose frmOptions3 and frmOptions7 hold
// known vowelled texts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/project.h"
#include "book_fixture.h"
#include "runtime/text_box_control.h"
#include "screens/book_find_dialog.h"
#include "screens/book_texts.h"
#include "screens/chapter_finder.h"
#include "screens/find_bar.h"
#include "screens/hit_list.h"
#include "screens/menu_book.h"

namespace kestrava::screens::testing {
namespace {

using runtime::TextBoxControl;
using runtime::WindowInstance;

// Three verse lines, each two halves separated by a run of spaces. The second line holds the words
// found by the dialog's first query; the same words stripped of vowels are what the query
// contains.
const QString kVerses = QStringLiteral(
    "وَالْـهَمْزُ إِنْ يَأْتِ وَحِيدًا مُفْـرَدَا                  فَاسْمَعْ لِـوَرْشٍ فِـيهِ حُكْمًا قُـيِّدَا\n"
    "فَـإِنْ يَـكُنْ سَـاكِنُهُ فَاءً فَـقَدْ                  أَبْـدَلَهُ وَرْشٌ بِـمَدٍّ مُـعْتَمَدْ\n"
    "مِـنْ جِنْـسِ مَا قَـبْلُ كَـيُؤْمِـنُونَا                  وَيَـأْكُلُـونَ وَكَـذَا يَـأْتُونَـا\n");

// A commentary long enough to scroll, with "البدل" near its top and near its end.
QString commentary() {
    // One hit word near the top, 40 filler lines, another vowelled form, then five more filler
    // lines. The second hit therefore lies well below what the pane first shows, which the scroll
    // check at the first hit-opening test depends on.
    QString text = QStringLiteral("هذا باب البَدَل، وهو أن يُبدل الهمز حرف مد.\n");
    for (int i = 0; i < 40; ++i) text += QStringLiteral("وفي هذا السطر كلام لا يعنينا هنا.\n");
    text += QStringLiteral("ويُمَدُّ بِالْبَدَلِ عند ورش من طريق الأزرق.\n");
    for (int i = 0; i < 5; ++i) text += QStringLiteral("وفي هذا السطر كلام لا يعنينا هنا.\n");
    return text;
}
// The other chapter's verse holds no hit; its commentary holds the one unvowelled hit listed last
// by the dialog.
const QString kOtherVerse = QStringLiteral("وَالْقَوْلُ فِي الْإِظْهَارِ                  وَالْإِدْغَامِ\n");
const QString kOtherCommentary = QStringLiteral("وقد مضى ذكر البدل في باب الهمز.\n");

// Stores text the way the panes expect to read it: LF turned into CRLF, then encoded in
// windows-1256. The runtime gives the text back with LF, as the reading-order test's equality with
// kVerses shows.
std::vector<std::uint8_t> cp1256(QString text) {
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QStringEncoder encode("windows-1256");
    const QByteArray bytes = encode(text);
    return {bytes.begin(), bytes.end()};
}

class FindTest : public BookTest {
protected:
    // The base setup runs first so that trees and image exist. Two chapter trees are then replaced
    // and the image is rebuilt from them, so startOn() with no argument runs on the modified
    // catalogue.
    static void SetUpTestSuite() {
        BookTest::SetUpTestSuite();
        // frmOptions3 (class 4) and frmOptions7 (class 8) with known texts.
        texts_ = new std::vector<std::vector<std::uint8_t>>{cp1256(kVerses), cp1256(commentary()),
                                                             cp1256(kOtherVerse), cp1256(kOtherCommentary)};
        // Each tuple is a class index and the texts_ indices of its core and commentary. The form
        // name is the index minus one, so class 4 is frmOptions3.
        for (auto [index, core, notes] : {std::tuple{4, 0, 1}, std::tuple{8, 2, 3}}) {
            forms::testing::ChapterOptions o;
            o.name = "frmOptions" + std::to_string(index - 1);
            const auto& root = (*trees)[static_cast<std::size_t>(index)].tree.root;
            // Copies the caption from the tree being replaced, so the rebuilt chapter keeps its
            // title.
            o.caption = std::get<forms::Text>(*forms::findValue(root.properties, 0x01)).bytes;
            o.coreText = (*texts_)[static_cast<std::size_t>(core)];
            o.commentary = (*texts_)[static_cast<std::size_t>(notes)];
            o.soundObjectSize = 4096;
            (*trees)[static_cast<std::size_t>(index)] = forms::testing::chapterTree(o);
        }
        *image = forms::testing::catalogueImage(*trees);
    }
    // The base teardown runs before texts_ is freed.
    static void TearDownTestSuite() {
        BookTest::TearDownTestSuite();
        delete texts_;
        texts_ = nullptr;
    }

    // Presses Ctrl+F on the active Form1 and returns the find dialog it opens, after waiting for
    // that dialog to become the active window. Failures are recorded with EXPECT and can return
    // null, so callers ASSERT on the result.
    BookFindDialog* findInBook() {
        EXPECT_TRUE(QTest::qWaitForWindowActive(form1()));
        QTest::keyClick(form1(), Qt::Key_F, Qt::ControlModifier);
        auto* dialog = form1()->findChild<BookFindDialog*>();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(waitUntilActive(dialog));
        }
        return dialog;
    }

    // A dialog over Form1 shares its activation, which qWaitForWindowActive
    // takes for its own: wait for the dialog to be the active window itself.
    static bool waitUntilActive(QWidget* window) {
        // qWaitFor keeps processing events until the predicate holds or its default timeout
        // passes.
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    // Runs `trigger`, which must show a chapter window modally; `whileShown`
    // runs inside that showing and must close the window.
    void whileChapterShown(const std::function<void()>& trigger,
                           const std::function<void(WindowInstance&)>& whileShown) {
        // The zero timer is queued before trigger runs. A modal show started by trigger runs its
        // own event loop, which fires the timer while the chapter is loaded.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            WindowInstance* chapter = loadedChapter();
            // Without a loaded chapter the callback does nothing, and shown stays false.
            if (!chapter) return;
            shown = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(chapter->window()));
            whileShown(*chapter);
            // Unloads a chapter left open, so the modal loop ends and trigger can return.
            if (chapter->isLoaded()) {
                ADD_FAILURE() << "the chapter window stayed open";
                chapter->unload();
            }
        });
        trigger();
        // If trigger showed nothing modally, the queued callback runs here, so the timer does not
        // fire during a later step of the test.
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown) << "no chapter window was shown";
    }

    // Returns null for a window that holds no ChapterFinder; callers check before use.
    static ChapterFinder* finderOf(WindowInstance& chapter) {
        return chapter.window()->findChild<ChapterFinder*>();
    }

    static std::vector<std::vector<std::uint8_t>>* texts_;
};

std::vector<std::vector<std::uint8_t>>* FindTest::texts_ = nullptr;

// Returns the part of the hit's snippet between its mark roles, that is the highlighted words as
// displayed, vowels included.
QString marked(const HitListModel& hits, int row) {
    const QModelIndex i = hits.index(row, 0);
    const QString s = i.data(HitListModel::SnippetRole).toString();
    const int b = i.data(HitListModel::MarkBeginRole).toInt(), e = i.data(HitListModel::MarkEndRole).toInt();
    return s.mid(b, e - b);
}

// Formats a row as "chapter / pane", the same form as the expected lists.
QString where(const HitListModel& hits, int row) {
    const QModelIndex i = hits.index(row, 0);
    return i.data(HitListModel::ChapterRole).toString() + " / " + i.data(HitListModel::PaneRole).toString();
}

// The selection of `pane` lies on `expected` and is in view.
void expectShown(TextBoxControl* pane, const QString& expected) {
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->textCursor().selectedText(), expected) << pane->objectName().toStdString();
    // Both ends of the selection must be in view: the start through a copied cursor moved to
    // selectionStart, the end through the current cursor.
    QTextCursor start = pane->textCursor();
    start.setPosition(start.selectionStart());
    EXPECT_TRUE(pane->viewport()->rect().contains(pane->cursorRect(start)));
    EXPECT_TRUE(pane->viewport()->rect().contains(pane->cursorRect()));
}

// Reads the panes from the started project. There are 28, two per class starting at class 1, core
// Text1 before commentary Text2. Entries 6 and 7 belong to class 4, whose texts were installed by
// SetUpTestSuite.
TEST_F(FindTest, TheBooksPanesAreReadChapterByChapterTopPaneFirst) {
    startOn();
    const std::vector<PaneText> texts = paneTexts(bookOf(runtime_->project().directory, {}));
    ASSERT_EQ(texts.size(), 28u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // frmOptions (class 1) stores its commentary frame first; the reading order is still core first.
        EXPECT_EQ(texts[i].classIndex, i / 2 + 1);
        EXPECT_EQ(texts[i].pane, i % 2 == 0 ? QStringLiteral("المتن") : QStringLiteral("الشرح")) << i;
        EXPECT_EQ(texts[i].control, i % 2 == 0 ? QStringLiteral("Text1") : QStringLiteral("Text2")) << i;
    }
    EXPECT_EQ(texts[6].text, kVerses);
    EXPECT_EQ(texts[7].text, commentary());
}

// Queries typed without vowels or hamza must match vowelled text. Rows come in reading order, and
// the status text gives the hit count or a no-results message.
TEST_F(FindTest, TheDialogListsMatchesByChapterInReadingOrderWithoutVowelsInTheQuery) {
    startOn();
    BookFindDialog* dialog = findInBook();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(dialog->field()->hasFocus());
    const QString chapter3 = QStringLiteral("القول في الهمزتين من كلمة");
    const QString chapter7 = QStringLiteral("القول في الإظهار والإدغام");

    struct Case {
        QString query;
        QStringList where, marked;
    };
    const Case cases[] = {
        // No vowels, no hamza: the fully vowelled verse with its tatweel and tanwin.
        {QStringLiteral("ابدله ورش"), {chapter3 + " / المتن"}, {QStringLiteral("أَبْـدَلَهُ وَرْشٌ")}},
        {QStringLiteral("البدل"),
         {chapter3 + " / الشرح", chapter3 + " / الشرح", chapter7 + " / الشرح"},
         {QStringLiteral("البَدَل"), QStringLiteral("الْبَدَلِ"), QStringLiteral("البدل")}},
        {QStringLiteral("لا وجود لهذا"), {}, {}},
    };
    for (const Case& c : cases) {
        // Setting the text alone refreshes the hits; no Enter is needed.
        dialog->field()->setText(c.query);
        const HitListModel& hits = dialog->hits();
        QStringList seenWhere, seenMarked;
        for (int row = 0; row < hits.rowCount(); ++row) {
            seenWhere << where(hits, row);
            seenMarked << marked(hits, row);
        }
        EXPECT_EQ(seenWhere, c.where) << c.query.toStdString();
        EXPECT_EQ(seenMarked, c.marked) << c.query.toStdString();
        EXPECT_EQ(dialog->status()->text(), c.where.isEmpty() ? QStringLiteral("لا نتائج")
                                                              : QStringLiteral("المواضع: %1").arg(c.where.size()));
    }
    // The snippet is the hit's line, the verse's gap narrowed.
    dialog->field()->setText(QStringLiteral("ابدله"));
    // The snippet is the whole verse line, with its wide gap between halves shown as four spaces.
    EXPECT_EQ(dialog->hits().index(0, 0).data(HitListModel::SnippetRole).toString(),
              QStringLiteral("فَـإِنْ يَـكُنْ سَـاكِنُهُ فَاءً فَـقَدْ    أَبْـدَلَهُ وَرْشٌ بِـمَدٍّ مُـعْتَمَدْ"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

// With the query's three hits, row 1 is the second commentary hit of frmOptions3, far down the
// pane.
TEST_F(FindTest, AHitOpensItsChapterWithTheSelectionOnTheHitAndEscClosesTheBarThenTheWindow) {
    startOn();
    BookFindDialog* dialog = findInBook();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("البدل"));
    // From the keyboard alone: Down into the list, Down to the second hit, Enter.
    QTest::keyClick(dialog->field(), Qt::Key_Down);
    ASSERT_TRUE(dialog->list()->hasFocus());
    QTest::keyClick(dialog->list(), Qt::Key_Down);
    ASSERT_EQ(dialog->list()->currentIndex().row(), 1);

    whileChapterShown([&] { QTest::keyClick(dialog->list(), Qt::Key_Return); }, [&](WindowInstance& chapter) {
        EXPECT_EQ(chapter.objectName(), "frmOptions3");
        EXPECT_TRUE(chapter.isShownModally());
        ChapterFinder* finder = finderOf(chapter);
        // The find bar may open only after the window is shown, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return finder && finder->isOpen(); }));
        auto* pane = chapter.window()->findChild<TextBoxControl*>("Text2");
        expectShown(pane, QStringLiteral("الْبَدَلِ"));
        EXPECT_GT(pane->verticalScrollBar()->value(), 0);  // the hit lies far below the first lines
        EXPECT_TRUE(pane->hasFocus());
        EXPECT_EQ(finder->bar()->field()->text(), QStringLiteral("البدل"));
        // The query matches twice in this chapter, and the opened hit is the second of them.
        EXPECT_EQ(finder->bar()->countText(), QStringLiteral("2 من 2"));

        // The first Esc closes only the bar and keeps the selection; the second Esc closes the
        // window.
        QTest::keyClick(pane, Qt::Key_Escape);
        EXPECT_FALSE(finder->isOpen());
        EXPECT_TRUE(chapter.isLoaded());
        EXPECT_EQ(pane->textCursor().selectedText(), QStringLiteral("الْبَدَلِ"));  // the selection stays
        QTest::keyClick(pane, Qt::Key_Escape);
        EXPECT_FALSE(chapter.isLoaded());
    });
    // Back at the menu, the dialog is there again with its matches; Esc closes it.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->hits().rowCount(), 3);
    QTest::keyClick(dialog->list(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Closing the chapter and then the dialog must not end the program.
    EXPECT_FALSE(runtime_->ended());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(FindTest, AfterTheChapterClosesTheKeysActOnTheDialogFromTheHitThatWasOpened) {
    startOn();
    BookFindDialog* dialog = findInBook();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("البدل"));
    ASSERT_EQ(dialog->hits().rowCount(), 3);
    // Sends the key to whatever has focus now, as a reader's key would be; its ASSERT returns from
    // the lambda only.
    auto keyToFocus = [](Qt::Key key) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, key);
    };
    // Closed with Esc, the first time from the field, the second from the list.
    QTest::keyClick(dialog->field(), Qt::Key_Down);
    QTest::keyClick(dialog->list(), Qt::Key_Down);
    whileChapterShown([&] { keyToFocus(Qt::Key_Return); }, [&](WindowInstance& chapter) {
        EXPECT_EQ(chapter.objectName(), "frmOptions3");
        ChapterFinder* finder = finderOf(chapter);
        ASSERT_TRUE(QTest::qWaitFor([&] { return finder && finder->isOpen(); }));
        keyToFocus(Qt::Key_Escape);  // the find bar
        keyToFocus(Qt::Key_Escape);  // the window
    });
    // After the chapter closes, the dialog must be active again with focus on the list and the
    // opened row current.
    ASSERT_TRUE(waitUntilActive(dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog->list());
    EXPECT_EQ(dialog->list()->currentIndex().row(), 1) << "on the hit that was opened";

    // Down and Enter act on the list: the third hit, in another chapter.
    keyToFocus(Qt::Key_Down);
    EXPECT_EQ(dialog->list()->currentIndex().row(), 2);
    whileChapterShown([&] { keyToFocus(Qt::Key_Return); }, [&](WindowInstance& chapter) {
        EXPECT_EQ(chapter.objectName(), "frmOptions7");
        chapter.unload();
    });
    ASSERT_TRUE(waitUntilActive(dialog));
    EXPECT_EQ(dialog->list()->currentIndex().row(), 2);
    // And Esc closes the dialog, leaving the menu as it was.
    keyToFocus(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(loadedChapter(), nullptr);
    EXPECT_FALSE(runtime_->ended());
    EXPECT_TRUE(reports_.empty());
}

// A double click on row 2 opens frmOptions7 with its one unvowelled commentary hit selected and in
// view.
TEST_F(FindTest, ADoubleClickOnAHitOpensItsChapterToo) {
    startOn();
    BookFindDialog* dialog = findInBook();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("البدل"));
    QListView* list = dialog->list();
    // visualRect is in viewport coordinates, so the point is mapped into the dialog's coordinates
    // for the dialog's window.
    const QPoint third = list->visualRect(dialog->hits().index(2, 0)).center();
    // Through the window system, which makes the second press a double click.
    const QPoint inDialog = list->viewport()->mapTo(dialog, third);
    // Sent through the dialog's QWindow, so the platform turns the second press into a
    // double-click event.
    whileChapterShown([&] { QTest::mouseDClick(dialog->windowHandle(), Qt::LeftButton, {}, inDialog); },
                      [&](WindowInstance& chapter) {
                          EXPECT_EQ(chapter.objectName(), "frmOptions7");
                          ChapterFinder* finder = finderOf(chapter);
                          EXPECT_TRUE(QTest::qWaitFor([&] { return finder && finder->isOpen(); }));
                          expectShown(chapter.window()->findChild<TextBoxControl*>("Text2"), QStringLiteral("البدل"));
                          chapter.unload();
                      });
    dialog->close();
}

// The field and list must have accessible names and each hit must have accessible text; Tab must
// move from the field to the list.
TEST_F(FindTest, TheDialogsFieldAndListAreNamedAndReachedByTab) {
    startOn();
    BookFindDialog* dialog = findInBook();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->field()->accessibleName().isEmpty());
    EXPECT_FALSE(dialog->list()->accessibleName().isEmpty());
    dialog->field()->setText(QStringLiteral("البدل"));
    EXPECT_FALSE(dialog->hits().index(0, 0).data(Qt::AccessibleTextRole).toString().isEmpty());
    QTest::keyClick(dialog->field(), Qt::Key_Tab);
    EXPECT_TRUE(dialog->list()->hasFocus());
    QTest::keyClick(dialog->list(), Qt::Key_Escape);
    // Ctrl+F brings it back with the words selected, ready to be replaced.
    form1()->activateWindow();  // as the reader's click on it does
    ASSERT_TRUE(waitUntilActive(form1()));
    QTest::keyClick(form1(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(waitUntilActive(dialog));
    EXPECT_TRUE(dialog->field()->hasFocus());
    // Reopening keeps the earlier query, selected, so that typing replaces it.
    EXPECT_EQ(dialog->field()->selectedText(), QStringLiteral("البدل"));
    dialog->close();
}

// The query matches four places in frmOptions3: one in the core pane, then three in the
// commentary, in reading order. Opening the bar selects the first match.
TEST_F(FindTest, F3AndShiftF3CycleThroughAChaptersMatchesPaneByPane) {
    startOn();
    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
        auto* window = chapter.window();
        QTest::keyClick(window->focusWidget(), Qt::Key_F, Qt::ControlModifier);
        ChapterFinder* finder = finderOf(chapter);
        ASSERT_TRUE(finder && finder->isOpen());
        FindBar* bar = finder->bar();
        EXPECT_TRUE(bar->field()->hasFocus());
        EXPECT_FALSE(bar->field()->accessibleName().isEmpty());
        EXPECT_TRUE(window->rect().contains(bar->geometry()));
        bar->field()->setText(QStringLiteral("بدل"));

        auto* core = window->findChild<TextBoxControl*>("Text1");
        auto* notes = window->findChild<TextBoxControl*>("Text2");
        struct Stop {
            TextBoxControl* pane;
            QString selected;
        };
        const Stop stops[] = {{core, QStringLiteral("بْـدَلَ")},
                              {notes, QStringLiteral("بَدَل")},
                              {notes, QStringLiteral("بدل")},
                              {notes, QStringLiteral("بَدَلِ")}};
        const int n = static_cast<int>(std::size(stops));
        ASSERT_EQ(finder->matchCount(), n);
        expectShown(core, stops[0].selected);
        // F3 from wherever the focus is, round to the first again.
        for (int k = 1; k <= n; ++k) {
            // Odd k sends F3 from the bar's field, even k from the commentary pane. After k
            // presses the current match is k % n, so k = 4 wraps to the core match and the count
            // reads 1 of 4.
            QTest::keyClick(k % 2 ? static_cast<QWidget*>(bar->field()) : notes, Qt::Key_F3);
            const Stop& s = stops[k % n];
            EXPECT_EQ(bar->countText(), QStringLiteral("%1 من %2").arg(k % n + 1).arg(n)) << k;
            expectShown(s.pane, s.selected);
            // Only the match shown is selected.
            EXPECT_FALSE((s.pane == core ? notes : core)->textCursor().hasSelection()) << k;
        }
        // From the first match, Shift+F3 goes back to the last. Shift+Return then steps back one
        // more, and Return steps forward again.
        QTest::keyClick(bar->field(), Qt::Key_F3, Qt::ShiftModifier);
        expectShown(notes, stops[n - 1].selected);
        QTest::keyClick(bar->field(), Qt::Key_Return, Qt::ShiftModifier);
        expectShown(notes, stops[n - 2].selected);
        QTest::keyClick(bar->field(), Qt::Key_Return);
        expectShown(notes, stops[n - 1].selected);
        // Every match is marked in its pane while the bar is open, and none after.
        EXPECT_EQ(core->extraSelections().size(), 1);
        EXPECT_EQ(notes->extraSelections().size(), 3);
        QTest::keyClick(bar->field(), Qt::Key_Escape);
        EXPECT_TRUE(notes->extraSelections().isEmpty());
        EXPECT_TRUE(notes->hasFocus());
        chapter.unload();
    });
}

// Esc must first close the find bar and only then the window. This holds whether focus is in the
// bar's field, a pane or a button.
TEST_F(FindTest, EscClosesTheFindBarBeforeTheWindowWhereverTheFocusIs) {
    startOn();
    struct Case {
        const char* hotspot;
        const char* focus;  // where the focus is when Esc comes
    };
    const Case cases[] = {{"mnuViewOptions3", "findField"}, {"mnuViewOptions3", "Text1"}, {"Label3", "Text2"},
                          {"Label2", "cmdCancel"}};
    for (const Case& c : cases) {
        open(c.hotspot, [&](WindowInstance& chapter) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
            auto* window = chapter.window();
            QTest::keyClick(window->focusWidget(), Qt::Key_F, Qt::ControlModifier);
            ChapterFinder* finder = finderOf(chapter);
            ASSERT_TRUE(finder && finder->isOpen()) << c.hotspot;
            QWidget* focus = window->findChild<QWidget*>(c.focus);
            ASSERT_NE(focus, nullptr) << c.focus;
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
            EXPECT_FALSE(finder->isOpen()) << c.hotspot << " " << c.focus;
            EXPECT_TRUE(chapter.isLoaded()) << c.hotspot << " " << c.focus;
            // After the bar closes the window may have no focus widget; the key then goes to the
            // window itself.
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
            EXPECT_FALSE(chapter.isLoaded()) << c.hotspot << " " << c.focus;
            // A window left open by a failed case is unloaded, so the modal show returns.
            if (chapter.isLoaded()) chapter.unload();
        });
    }
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace kestrava::screens::testing
