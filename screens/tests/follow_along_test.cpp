// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Follow-along: while a chapter's recording plays, the verse being read is
// marked in the core-text pane, without touching the reader's selection, and
// scrolled into view only when it lies out of view; the mark goes when the
// playing stops and with the window. Also the compiled book's timings.

#include <gtest/gtest.h>

#include <algorithm>

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "app/window_classes.h"
#include "content/follow_along.h"
#include "content/program_image.h"
#include "forms/directory.h"
#include "forms/stream.h"
#include "runtime/audio/listening_player.h"
#include "runtime/audio/recording_player.h"
#include "runtime/audio/tests/sound_objects.h"
#include "runtime/audio/tests/test_sink.h"
#include "runtime/form_window.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"
#include "runtime/window_builder.h"
#include "screens/chapter_finder.h"
#include "screens/find_bar.h"
#include "screens/follow_along.h"
#include "screens/pane_marks.h"

namespace kestrava::audio {
namespace {

using screens::FollowAlong;
using runtime::OleContainer;
using runtime::TextBoxControl;
using testing::TestSink;

// The pane line marked now, or -1.
int markedLine(const TextBoxControl& pane) {
    // Reads only the reading layer, so find-match marks kept on other layers never count as the
    // reading mark here.
    const auto marks = pane.marks(screens::mark_layer::kReading);
    if (marks.empty()) return -1;
    // A second mark or a mark of another colour fails the calling test, but the first mark's line
    // is still returned.
    EXPECT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].format.background().color(), screens::readingMark());
    // The mark's cursor lies inside the marked block, so its block number is the pane line that is
    // marked.
    return marks[0].cursor.blockNumber();
}

// Waits (up to two seconds) until `line` is marked.
bool waitForMark(const TextBoxControl& pane, int line) {
    // Polls every 10 ms while letting the event loop run, so playback timers and sink requests can
    // advance; at most 200 polls, about two seconds, before it gives up.
    for (int waited = 0; waited < 2000 && markedLine(pane) != line; waited += 10) QTest::qWait(10);
    // Checked once more after the loop, so a timeout returns false, and a mark reached on the last
    // poll still counts.
    return markedLine(pane) == line;
}

// Builds a window holding a 40-line, locked, right-to-left, multi-line pane named Text1 and a
// small container whose recording plays into test sinks. FollowAlong is attached in each test
// rather than here, so a test can name a pane the window lacks.
class FollowAlongTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<runtime::FormWindow>();
        window_->resize(600, 300);
        // The window is the Qt parent of the pane and the container, so both are destroyed with
        // it; the fixture keeps only raw pointers.
        pane_ = new TextBoxControl(window_.get(), {});
        pane_->setObjectName("Text1");
        pane_->setMultiLine(true);
        pane_->setScrollBars(3);
        pane_->setLocked(true);
        pane_->setRightToLeft(true);
        pane_->setGeometry(10, 10, 553, 193);
        QStringList lines;
        // Each line carries its own number, so a search for part of that text and the spoken
        // description can be tied to particular lines.
        for (int i = 0; i < 40; ++i) lines << QStringLiteral("بيت رقم %1").arg(i);
        pane_->setPlainText(lines.join('\n'));
        listening_ = new OleContainer(window_.get(), {});
        listening_->setGeometry(10, 250, 9, 9);
        listening_->setObjectData(file_);
        // Playback runs through test sinks in the recording's format that log into log_ and pull
        // data only when asked.
        listening_->player()->setPlaybackFactory(testing::playingThrough(testing::testSinks(log_, recordingFormat(), TestSink::Pull::OnRequest)));
    }

    // The recording has to outlast the last verse, which ends at 4800 ms.
    std::vector<std::uint8_t> file_ = testing::speechObject(80);  // about five seconds
    // Verses on lines 0, 2 and 35 (out of view at first), with a pause after each.
    const media::VerseTiming verses_[3] = {{0, 0, 500}, {2, 700, 1200}, {35, 1400, 4800}};
    // Shared so that the sinks made by the playback factory and the fixture write to the same log.
    std::shared_ptr<testing::SinkLog> log_ = std::make_shared<testing::SinkLog>();
    // Held by a unique_ptr so a test can destroy the window halfway through and check that the
    // follower goes with it.
    std::unique_ptr<runtime::FormWindow> window_;
    TextBoxControl* pane_ = nullptr;
    // Both pointers dangle once window_ is reset, so nothing may use them after that.
    OleContainer* listening_ = nullptr;
};

TEST_F(FollowAlongTest, MarksTheVerseBeingReadAndLeavesTheReadersSelection) {
    // The attachment names the window class "w", the pane Text1 and the three timings; it is made
    // before the window is shown.
    FollowAlong::attach(*window_, {"w", "Text1", verses_});
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    QTextCursor selection(pane_->document()->findBlockByNumber(1));
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    pane_->setTextCursor(selection);
    EXPECT_EQ(markedLine(*pane_), -1);

    // Return on the container starts playing. Verse 0 starts at 0 ms, so its mark is checked at
    // once, without waiting.
    QTest::keyClick(listening_, Qt::Key_Return);
    ASSERT_EQ(listening_->player()->state(), RecordingPlayer::State::Playing);
    EXPECT_EQ(markedLine(*pane_), 0);
    EXPECT_TRUE(waitForMark(*pane_, 2));
    EXPECT_EQ(pane_->verticalScrollBar()->value(), 0) << "a verse in view does not move the view";
    EXPECT_EQ(pane_->accessibleDescription(), QStringLiteral("يُقرأ الآن: بيت رقم 2")) << "said to screen readers";
    EXPECT_TRUE(waitForMark(*pane_, 35));
    const QRect shown = pane_->cursorRect(QTextCursor(pane_->document()->findBlockByNumber(35)));
    EXPECT_TRUE(pane_->viewport()->rect().contains(shown)) << "the verse out of view is scrolled into view";
    // Selection text and cursor block are unchanged: the mark is drawn without moving the pane's
    // text cursor.
    EXPECT_EQ(pane_->textCursor().selectedText(), selection.selectedText());
    EXPECT_EQ(pane_->textCursor().blockNumber(), 1);

    // No wait follows stop(), so the mark and the description have to be gone as soon as stop()
    // returns.
    listening_->player()->stop();
    EXPECT_EQ(markedLine(*pane_), -1) << "the mark goes when the playing stops";
    EXPECT_TRUE(pane_->accessibleDescription().isEmpty());
    EXPECT_EQ(pane_->textCursor().selectedText(), selection.selectedText());

    // Played again: marked again; the window's going takes the mark and its follower with it.
    QTest::keyClick(listening_, Qt::Key_Return);
    EXPECT_EQ(markedLine(*pane_), 0);
    // The window is destroyed while the recording plays; the short wait lets any pending events
    // run with the window already gone.
    window_.reset();
    QTest::qWait(100);
}

TEST_F(FollowAlongTest, TheReadingMarkAndTheMatchesOfASearchKeepEachOther) {
    FollowAlong::attach(*window_, {"w", "Text1", verses_});
    // The finder works on the same window, so its marks and the reading mark share one pane.
    screens::ChapterFinder finder(*window_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Counts both match layers together, the current match among them.
    auto matches = [&] {
        return pane_->marks(screens::mark_layer::kFindMatches).size() +
               pane_->marks(screens::mark_layer::kCurrentMatch).size();
    };

    QTest::keyClick(listening_, Qt::Key_Return);
    EXPECT_EQ(markedLine(*pane_), 0);
    finder.open();
    finder.bar()->field()->setText(QStringLiteral("رقم 1"));  // lines 1 and 10 to 19
    EXPECT_EQ(matches(), 11);
    EXPECT_EQ(markedLine(*pane_), 0) << "a search leaves the reading mark";
    EXPECT_TRUE(waitForMark(*pane_, 2));
    EXPECT_EQ(matches(), 11) << "the reading mark moving on leaves the matches";
    // 11 match marks plus the single reading mark give 12 extra selections.
    EXPECT_EQ(pane_->extraSelections().size(), 12) << "the pane draws both";
    finder.bar()->field()->setText(QStringLiteral("رقم 3"));  // lines 3 and 30 to 39
    EXPECT_EQ(matches(), 11);
    EXPECT_EQ(markedLine(*pane_), 2);
    // The colours tell the marks apart.
    EXPECT_NE(screens::readingMark(), screens::matchMark());
    EXPECT_NE(screens::readingMark(), screens::currentMatchMark());
    // Stopping clears only the reading layer; the search's 11 matches stay.
    listening_->player()->stop();
    EXPECT_EQ(markedLine(*pane_), -1);
    EXPECT_EQ(matches(), 11);
}

TEST_F(FollowAlongTest, AWindowWithoutThePaneNamedIsNotFollowed) {
    // The window has no pane named Text2, so no follower is created, and playing marks nothing.
    FollowAlong::attach(*window_, {"w", "Text2", verses_});
    EXPECT_EQ(window_->findChild<FollowAlong*>(), nullptr);
    QTest::keyClick(listening_, Qt::Key_Return);
    EXPECT_EQ(markedLine(*pane_), -1);
}

// Builds each chapter's window from the program image, finds its named pane, and checks that every
// verse's line exists, is not blank and ends no later than the longest recording in that window.
TEST(FollowAlongBook, EveryChapterWindowIsFollowedInItsCoreTextPane) {
    const auto classes = app::windowClasses();
    std::size_t followed = 0;
    for (const media::ChapterTimings& chapter : content::followAlong()) {
        SCOPED_TRACE(std::string(chapter.window));
        const auto cls = std::find_if(classes.begin(), classes.end(),
                                      [&](const runtime::WindowClass& c) { return c.name == chapter.window; });
        ASSERT_NE(cls, classes.end());
        // The chapter's form stream is looked up through the directory at kDirectoryOffset, by the
        // window class index.
        auto stream = forms::locateStream(content::programImage(), content::kDirectoryOffset, cls->index);
        ASSERT_TRUE(stream.ok());
        auto window = runtime::buildWindow(*stream, *cls);
        ASSERT_TRUE(window.ok());
        // The name is built from pointer and size, so it does not need to end in a null.
        auto* pane = (*window)->findChild<TextBoxControl*>(QString::fromLatin1(chapter.pane.data(), chapter.pane.size()));
        ASSERT_NE(pane, nullptr);
        std::uint32_t playing = 0;
        // Takes the longest time over all containers, because the window's recording may sit in
        // any of them.
        for (const OleContainer* listening : (*window)->findChildren<OleContainer*>())
            playing = std::max(playing, listening->player()->playingTimeMs());
        for (const media::VerseTiming& verse : chapter.verses) {
            const QTextBlock line = pane->document()->findBlockByNumber(static_cast<int>(verse.line));
            ASSERT_TRUE(line.isValid());
            EXPECT_FALSE(line.text().trimmed().isEmpty()) << "line " << verse.line;
            EXPECT_LE(verse.endMs, playing);
        }
        ++followed;
    }
    // Fourteen chapters, one for each chapter window reached from Form1's hotspots.
    EXPECT_EQ(followed, 14u);
}

}  // namespace
}  // namespace kestrava::audio
