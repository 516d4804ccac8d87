// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Listening in the chapter windows of the built book: every chapter's
// recording decodes to its full length; activation plays the chapter's
// recording and only the visible control plays; unloading stops the sound;
// no handler of the chapter window runs; without an audio device the window
// keeps working and the failure is said once.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QAudioDevice>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaDevices>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "app/project.h"
#include "app/slots.h"
#include "content/follow_along.h"
#include "content/program_image.h"
#include "media/sound_object.h"
#include "runtime/audio/decoded_recording.h"
#include "runtime/audio/failure_report.h"
#include "runtime/audio/listening_player.h"
#include "runtime/audio/recording_player.h"
#include "runtime/audio/tests/chapter_objects.h"
#include "runtime/audio/tests/sound_objects.h"
#include "runtime/audio/tests/test_sink.h"
#include "runtime/form_window.h"
#include "runtime/control_identity.h"
#include "runtime/ole_container.h"
#include "runtime/runtime.h"
#include "runtime/text_box_control.h"
#include "runtime/text_pane_accessible.h"
#include "runtime/window_instance.h"
#include "screens/memorisation.h"
#include "screens/memorisation_strip.h"
#include "screens/pane_marks.h"
#include <QClipboard>
#include <QTextBlock>

namespace kestrava::audio {
namespace {

using runtime::OleContainer;
using runtime::WindowInstance;
using testing::SinkLog;
using testing::TestSink;
using State = RecordingPlayer::State;

// Each chapter's recording is decoded in 64-unit steps until complete, and its sample total is
// checked two ways: eight times the data's byte count, and the count the sound object itself
// declares; a decode error stops that chapter at once with the error's text.
TEST(ChapterRecordings, EachDecodesToEightSamplesPerDataByte) {
    const auto objects = testing::chapterObjects();
    ASSERT_EQ(objects.size(), testing::kChapterObjectCount);
    for (const auto& [window, name, file] : objects) {
        SCOPED_TRACE(::testing::Message() << "window " << window << ", " << name);
        auto object = media::openSoundObject(file);
        ASSERT_TRUE(object.ok()) << object.rejection().describe();
        // Decoded the way playback decodes: a few blocks at a time.
        DecodedRecording decoded(object->recording);
        while (!decoded.complete()) {
            // decodeMore hands back an empty value on success and an error otherwise, so the loop
            // either reaches complete() or asserts out.
            const auto error = decoded.decodeMore(64);
            ASSERT_FALSE(error) << *error;
        }
        EXPECT_EQ(decoded.samples().size(), 8 * object->recording.data.size());
        EXPECT_EQ(decoded.samples().size(), object->recording.sampleCount);
    }
}

// Grabbed images of the control are compared: playing must look different from loaded, stopping
// must give back the exact loaded image, and the not-playable look must differ from loaded too.
TEST(ListeningControl, DrawsWhetherItPlaysOrCannotPlay) {
    const auto file = testing::speechObject(8);
    OleContainer ole(nullptr, runtime::ControlIdentity{});
    ole.setObjectData(file);
    ole.resize(9, 9);
    ole.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ole));
    auto log = std::make_shared<SinkLog>();
    // Pull::OnRequest leaves the test sink taking nothing until pull() is called, and nothing is
    // pulled here, so playback cannot run to its end between the key press and the grab.
    ole.player()->setPlaybackFactory(testing::playingThrough(testing::testSinks(log, recordingFormat(), TestSink::Pull::OnRequest)));
    const QImage loaded = ole.grab().toImage();

    QTest::keyClick(&ole, Qt::Key_Return);
    ASSERT_EQ(ole.player()->state(), State::Playing);
    EXPECT_NE(ole.grab().toImage(), loaded);
    ole.player()->stop();
    EXPECT_EQ(ole.grab().toImage(), loaded);

    // A failure said earlier in the process would otherwise count as already said and be kept
    // quiet here.
    forgetSaidFailures();
    ::testing::internal::CaptureStderr();
    // A factory that always fails with a reason stands in for a machine without an output, so the
    // next activation ends in NotPlayable.
    ole.player()->setPlaybackFactory(testing::playingThrough([](Failure& whyNot) -> std::unique_ptr<AudioSink> {
        whyNot = "no audio output device";
        return nullptr;
    }));
    QTest::mouseDClick(&ole, Qt::LeftButton);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(ole.player()->state(), State::NotPlayable);
    const QImage notPlayable = ole.grab().toImage();
    EXPECT_NE(notPlayable, loaded);
}

TEST(ListeningControl, SaysWhyItCannotPlayInItsTooltipAndAccessibleDescription) {
    // The corrupted range runs from byte 30 × 64 = 1920 to 31 × 64 = 1984 of the encoded stream.
    // Decoding starts at playback a few blocks at a time, so the object still opens at load and
    // the failure only shows once decoding reaches that range.
    auto brokenBlocks = media::encodeWma2(media::testing::speechLike(40 * 512));
    std::fill(brokenBlocks.begin() + 30 * 64, brokenBlocks.begin() + 31 * 64, 0xFF);  // past the first decoded blocks
    auto notAnObject = testing::speechObject(4);
    // Flipping the first byte breaks the compound file signature, so opening already fails when
    // the data is set, which is why this case alone has saidAtLoad set.
    notAnObject[0] ^= 0xFF;  // no compound file signature
    const RecordingPlayer::SinkFactory noDevice = [](Failure& whyNot) -> std::unique_ptr<AudioSink> {
        whyNot = "no audio output device";
        return nullptr;
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        bool deviceMissing;
        bool saidAtLoad;
        QString says;  // after a double click; the technical detail is for standard error only
    } cases[] = {
        {"plays", testing::speechObject(4), false, false, ""},
        {"no audio device", testing::speechObject(4), true, false, "Cannot play the recording: no audio output device."},
        {"undecodable recording", testing::soundObjectFrom(brokenBlocks), false, false,
         "Cannot play the recording: the recording cannot be decoded."},
        {"not a sound object", notAnObject, false, true,
         "Cannot play the recording: the sound object cannot be opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OleContainer ole(nullptr, runtime::ControlIdentity{});
        ole.setObjectData(c.file);
        ole.resize(9, 9);
        ole.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ole));
        // Before any activation, the tooltip is set only when the object could not be opened at
        // all.
        EXPECT_EQ(ole.toolTip().isEmpty(), !c.saidAtLoad);
        ole.player()->setPlaybackFactory(testing::playingThrough(c.deviceMissing ? noDevice : testing::testSinks(std::make_shared<SinkLog>())));
        ::testing::internal::CaptureStderr();
        QTest::mouseDClick(&ole, Qt::LeftButton);
        // The wait returns at once when activation has already failed; in the playing case it
        // lasts until the test sink has played the recording through.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ole.player()->state() != State::Playing; }, 10000));
        ::testing::internal::GetCapturedStderr();

        // What the reader meets: the tooltip where the mouse rests, and the description read out.
        const QPoint at(4, 4);
        // A ToolTip help event at a point inside the control makes Qt show its tooltip there, just
        // as a resting mouse would; the text is read back only if a tooltip is actually visible.
        QHelpEvent hover(QEvent::ToolTip, at, ole.mapToGlobal(at));
        QApplication::sendEvent(&ole, &hover);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&ole);
        ASSERT_NE(accessible, nullptr);
        const QString described = accessible->text(QAccessible::Description);
        // A control that plays must say nothing, either in the tooltip or in the accessible
        // description; a failing one must say the same sentence in both.
        if (c.says.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
            EXPECT_TRUE(described.isEmpty()) << described.toStdString();
        } else {
            EXPECT_EQ(shown, c.says);
            EXPECT_EQ(described, shown);
            EXPECT_EQ(ole.player()->state(), State::NotPlayable);
        }
        // Hiding the tooltip keeps one case's text from being read as the next case's.
        QToolTip::hideText();
    }
}

// Each test starts the runtime on the built program image, with hooks that only count error
// reports, program endings and window moves, so a test can check that none of these happened.
class ListeningWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Said failures are forgotten first, so a failure said in an earlier test cannot keep this
        // test's from being said.
        forgetSaidFailures();
        header_ = std::make_unique<runtime::ProjectHeader>(app::projectHeader(content::programImage()));
        runtime::RuntimeHooks hooks;
        hooks.report = [this](const runtime::RuntimeError&) { ++reports_; };
        hooks.endProgram = [this](int) { ++endings_; };
        hooks.screenSizeTwips = [] { return QSizeF(15360, 11520); };
        hooks.moved = [this](const WindowInstance&, float, float) { ++moves_; };
        runtime_ = std::make_unique<runtime::Runtime>(*header_, hooks);
        // If start fails, gtest skips the test body, so nothing runs without a runtime.
        ASSERT_TRUE(runtime_->start());
    }
    // Window slots are emptied before the runtime itself is destroyed.
    void TearDown() override {
        app::emptySlots();
        runtime_.reset();
    }

    // Returns the first loaded window instance among the slots, or null when none is loaded.
    WindowInstance* loadedChapter() const {
        for (auto& slot : app::instanceSlots().windows)
            if (slot && slot->isLoaded()) return slot.get();
        return nullptr;
    }

    // Clicks the hotspot on Form1; `whileShown` runs inside the modal show
    // and must unload the chapter window.
    void open(const char* hotspot, const std::function<void(WindowInstance&)>& whileShown) {
        // The hotspot is looked up by object name among Form1's children; it is then clicked at
        // its centre through Form1's window handle.
        runtime::FormWindow* form1 = runtime_->startupInstance()->window();
        QWidget* spot = form1->findChild<QWidget*>(QString::fromLatin1(hotspot));
        ASSERT_NE(spot, nullptr) << hotspot;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // The watchdog fires only when whileShown has left the chapter window open; it records the
        // failure and unloads the window itself, so the modal show ends and the test cannot hang.
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the chapter window stayed open";
            if (auto* c = loadedChapter()) c->unload();
        });
        // Queued before the click, this zero-delay timer only fires inside the modal loop the
        // click enters, so whileShown runs while the chapter window is up; its context is the
        // watchdog, so it never fires once the watchdog is gone.
        QTimer::singleShot(0, &watchdog, [&] {
            watchdog.start(20000);
            if (WindowInstance* chapter = loadedChapter())
                whileShown(*chapter);
            else
                ADD_FAILURE() << "no chapter window is shown";
        });
        // This call returns only after the modal chapter window has closed; the events still
        // queued are then flushed before the watchdog is stopped.
        QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, spot->geometry().center());
        QCoreApplication::processEvents();
        watchdog.stop();
    }

    // Uses EXPECT rather than ASSERT because it returns a value; callers assert on the pointer it
    // gives back.
    static OleContainer* control(WindowInstance& chapter, const char* name) {
        auto* ole = chapter.window()->findChild<OleContainer*>(QString::fromLatin1(name));
        EXPECT_NE(ole, nullptr) << name;
        if (ole) {
            EXPECT_NE(ole->player(), nullptr) << name;
        }
        return ole;
    }

    std::unique_ptr<runtime::ProjectHeader> header_;
    std::unique_ptr<runtime::Runtime> runtime_;
    // Counters raised by the runtime hooks installed in SetUp.
    int reports_ = 0, endings_ = 0, moves_ = 0;
};

// Two controls hold the same object: OLE1, the hidden one, must stay Loaded through Return and a
// double click, while OLE2 plays its recording once, right through, and returns to Loaded.
TEST_F(ListeningWindowTest, ActivationPlaysTheWholeChapterRecordingThroughTheVisibleControlOnly) {
    // frmOptions12: OLE2 is seen; OLE1, among the off-screen leftovers, holds
    // the same object and takes the focus in tab order but never plays.
    auto seen = std::make_shared<SinkLog>();
    auto hidden = std::make_shared<SinkLog>();
    open("Label2", [&](WindowInstance& chapter) {
        OleContainer* ole2 = control(chapter, "OLE2");
        OleContainer* ole1 = control(chapter, "OLE1");
        ASSERT_TRUE(ole2 && ole1);
        ole2->player()->setPlaybackFactory(testing::playingThrough(testing::testSinks(seen)));
        ole1->player()->setPlaybackFactory(testing::playingThrough(testing::testSinks(hidden)));
        // Moves counted before any activation, so moves from loading the window are not held
        // against playback.
        const int movesAtLoad = moves_;

        ole1->setFocus();
        QTest::keyClick(ole1, Qt::Key_Return);
        QTest::mouseDClick(ole1, Qt::LeftButton);
        EXPECT_EQ(ole1->player()->state(), State::Loaded);

        QTest::mouseDClick(ole2, Qt::LeftButton);
        EXPECT_EQ(ole2->player()->state(), State::Playing);
        // The test sink plays through on its own here, so reaching Loaded again means playback
        // ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ole2->player()->state() == State::Loaded; }, 10000));
        EXPECT_EQ(ole2->player()->playingTimeMs(), 13120u);

        // Nothing of the window's own ran: no move, no unload, no report.
        EXPECT_EQ(moves_, movesAtLoad);
        EXPECT_TRUE(chapter.isLoaded());
        EXPECT_EQ(reports_, 0);
        ASSERT_EQ(seen->playings.size(), 1u);
        EXPECT_TRUE(seen->playings[0] == testing::decodedPcm(ole2->objectData()));
        // 2 × 8 × 13120 = 209920 bytes, that is 16 bytes for each of the 13120 ms, the same 16
        // bytes per millisecond the verse test slices by.
        EXPECT_EQ(seen->playings[0].size(), 2 * 8 * 13120);
        chapter.unload();
    });
    // Checked after the window closed, so not even a late start on the hidden control escapes the
    // count.
    EXPECT_EQ(hidden->starts, 0);
}

// Closing the window while a second playing is under way must silence and destroy both the player
// and its sink; on the next showing a new player starts out Loaded, and nothing starts a third
// playing.
TEST_F(ListeningWindowTest, ClosingWhilePlayingStopsTheSoundAndTheNextShowingStartsLoaded) {
    auto log = std::make_shared<SinkLog>();
    QPointer<ListeningPlayer> first;
    TestSink* sink = nullptr;
    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        OleContainer* ole = control(chapter, "OLE1");
        ASSERT_TRUE(ole);
        ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
        first = ole->player();
        first->setPlaybackFactory(testing::playingThrough(testing::testSinks(log, recordingFormat(), TestSink::Pull::OnRequest, &sink)));
        ole->setFocus();
        QTest::keyClick(ole, Qt::Key_Enter);
        ASSERT_TRUE(log->active);
        // With the sink pulling only on request, each pull of 8000 moves playback on by exactly
        // that much, which is what the later size check counts on.
        sink->pull(8000);
        // Esc stops the playing first and leaves the window; the next Esc takes the back button's road.
        QTest::keyClick(ole, Qt::Key_Escape);
        EXPECT_TRUE(chapter.isLoaded());
        EXPECT_EQ(first->state(), State::Loaded);
        ole->player()->activate();
        sink->pull(8000);
        // The back button unloads the window while the second playing is still sounding.
        ole->window()->findChild<QAbstractButton*>("cmdCancel")->click();
        EXPECT_FALSE(chapter.isLoaded());
        if (chapter.isLoaded()) chapter.unload();
    });
    // The QPointer turns null once the first showing's player is destroyed along with its window.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(log->destroyed);
    EXPECT_FALSE(log->active);
    // Index 1 is the second playing: it reached the sink with just the 8000 bytes pulled before
    // the window closed.
    EXPECT_EQ(log->playings.at(1).size(), 8000);

    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        OleContainer* ole = control(chapter, "OLE1");
        ASSERT_TRUE(ole);
        EXPECT_EQ(ole->player()->state(), State::Loaded);
        // The new player reports the recording's full length before anything plays.
        EXPECT_EQ(ole->player()->playingTimeMs(), 32000u);
        chapter.unload();
    });
    // Both starts come from the first showing, so the second showing started nothing.
    EXPECT_EQ(log->starts, 2);
    EXPECT_EQ(reports_, 0);
    EXPECT_EQ(endings_, 0);
}

TEST_F(ListeningWindowTest, AnOutputClosingWithANestedEventLoopDoesSoOnlyAfterItsWindowIsGone) {
    // The system's audio output runs a nested event loop as it is destroyed.
    // The reader's sequence that once ended the program: play, play again
    // 1.25 s later, select a word, the back button 0.57 s later with a key
    // still waiting in the queue, reopen the chapter, Tab.
    auto log = std::make_shared<SinkLog>();
    QPointer<QWidget> window;
    bool windowGoneWhenClosed = false;
    // Running events from inside the sink's destruction copies the nested event loop; it records
    // whether the chapter window was already gone when this happened.
    log->whenDestroyed = [&] {
        windowGoneWhenClosed = window.isNull();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        window = chapter.window();
        OleContainer* ole = control(chapter, "OLE1");
        auto* verses = chapter.window()->findChild<runtime::TextBoxControl*>("Text1");
        ASSERT_TRUE(ole && verses);
        ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
        ole->player()->setPlaybackFactory(
            testing::playingThrough(testing::testSinks(log, recordingFormat(), TestSink::Pull::OnRequest)));
        QTest::mouseDClick(ole, Qt::LeftButton);
        QTest::qWait(1250);
        QTest::mouseDClick(ole, Qt::LeftButton);
        // The second double click during playback gives a second start.
        EXPECT_EQ(log->starts, 2);
        QTest::mouseDClick(verses->viewport(), Qt::LeftButton, {}, verses->viewport()->rect().center());
        QTest::qWait(570);
        // The Tab press is posted, not sent, so it is still waiting in the queue, addressed to the
        // verse pane, when the window is closed.
        QCoreApplication::postEvent(verses, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        // The back button while the sound plays (Esc would stop the sound first).
        chapter.window()->cancelButton()->click();
        // The sink must go quiet as soon as the window unloads, yet be destroyed only later, after
        // the window's widgets are gone.
        EXPECT_FALSE(chapter.isLoaded());
        // Silent at once, before any widget of the window is destroyed.
        EXPECT_FALSE(log->active);
        EXPECT_FALSE(log->destroyed);
        if (chapter.isLoaded()) chapter.unload();
    });
    // The deferred destruction must happen within five seconds; windowGoneWhenClosed then shows
    // that it came after the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log->destroyed; }, 5000));
    EXPECT_TRUE(windowGoneWhenClosed);

    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
        // A Tab in the reopened window must go through without harming the program, with the
        // player left Loaded.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(control(chapter, "OLE1")->player()->state(), State::Loaded);
        chapter.unload();
    });
    EXPECT_EQ(reports_, 0);
    EXPECT_EQ(endings_, 0);
}

// Plays one verse three times, each followed by a silence as long as the verse, and checks the
// bytes, the strip text and the reading and repeat marks along the way; Esc then stops the sound
// before a second Esc closes the window.
TEST_F(ListeningWindowTest, TheVerseUnderTheCursorPlaysWithItsRepeatsAndPausesAndEscStopsBeforeClosing) {
    // frmOptions3: three verses in Text1.
    auto log = std::make_shared<SinkLog>();
    TestSink* sink = nullptr;
    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        runtime::FormWindow* window = chapter.window();
        OleContainer* ole = control(chapter, "OLE1");
        auto* verses = window->findChild<runtime::TextBoxControl*>("Text1");
        auto* memorising = window->findChild<screens::Memorisation*>();
        ASSERT_TRUE(ole && verses && memorising);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ole->player()->setPlaybackFactory(
            testing::playingThrough(testing::testSinks(log, recordingFormat(), TestSink::Pull::OnRequest, &sink)));
        // The object's whole recording, decoded, is the reference the played bytes are cut from.
        const QByteArray pcm = testing::decodedPcm(ole->objectData());
        std::span<const media::VerseTiming> timings;
        // The follow-along catalogue gives the verse timings of this window; the last entry named
        // frmOptions3 wins.
        for (const auto& c : content::followAlong())
            if (c.window == "frmOptions3") timings = c.verses;
        ASSERT_EQ(timings.size(), 3u);

        // The cursor on the second verse; repeat 3; a pause as long as the verse.
        verses->setFocus();
        // The cursor goes to the text block that the timing table names as the second verse's
        // line.
        verses->setTextCursor(QTextCursor(verses->document()->findBlockByNumber(static_cast<int>(timings[1].line))));
        QTest::keyClick(verses, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(verses, Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(verses, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(ole->player()->state(), State::Playing);
        EXPECT_TRUE(memorising->strip()->text().contains("Verse 2 of 3")) << memorising->strip()->text().toStdString();
        EXPECT_TRUE(memorising->strip()->text().contains("Repetition 1 of 3")) << memorising->strip()->text().toStdString();
        // A repeat-range mark is set as soon as the repeated play begins.
        EXPECT_FALSE(verses->marks(screens::mark_layer::kRepeatRange).isEmpty());
        // The reading mark is on the verse as soon as it plays.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !verses->marks(screens::mark_layer::kReading).isEmpty(); }, 1000));
        EXPECT_EQ(verses->marks(screens::mark_layer::kReading).front().cursor.block().blockNumber(),
                  static_cast<int>(timings[1].line));

        // Space pauses and resumes.
        QTest::keyClick(verses, Qt::Key_Space);
        EXPECT_EQ(ole->player()->state(), State::Paused);
        EXPECT_FALSE(verses->marks(screens::mark_layer::kReading).isEmpty());
        QTest::keyClick(verses, Qt::Key_Space);
        EXPECT_EQ(ole->player()->state(), State::Playing);

        // Verse, silence, three times.
        while (ole->player()->state() == State::Playing) sink->pull(1 << 16), QCoreApplication::processEvents();
        const std::uint32_t from = timings[1].startMs, to = timings[1].endMs;
        // At 16 bytes per millisecond, a verse from 1000 to 3000 ms would give bytes 16000 to
        // 48000 of the recording, then 32000 zero bytes of pause; three times over, 192000 bytes.
        const QByteArray once = pcm.mid(16 * from, 16 * (to - from)) + QByteArray(16 * (to - from), '\0');
        ASSERT_EQ(log->playings.size(), 1u);
        EXPECT_TRUE(log->playings[0] == once + once + once) << log->playings[0].size() << " bytes";
        // Once the repeats end, the repeat-range mark is cleared.
        EXPECT_TRUE(verses->marks(screens::mark_layer::kRepeatRange).isEmpty());

        // Esc stops the sound first and keeps the window; the next Esc closes it.
        QTest::keyClick(verses, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(ole->player()->state(), State::Playing);
        QTest::keyClick(verses, Qt::Key_Escape);
        EXPECT_EQ(ole->player()->state(), State::Loaded);
        EXPECT_TRUE(chapter.isLoaded());
        // The strip reports the stop while the window stays loaded.
        EXPECT_TRUE(memorising->strip()->text().startsWith("Stopped")) << memorising->strip()->text().toStdString();
        QTest::keyClick(verses, Qt::Key_Escape);
        EXPECT_FALSE(chapter.isLoaded());
        if (chapter.isLoaded()) chapter.unload();
    });
    EXPECT_EQ(reports_, 0);
}

// Ctrl+H moves through second halves, whole verses and nothing; hidden text gets a mark, is left
// out of copies, is replaced for screen readers by a word at the same offsets, and Ctrl+Space
// uncovers the verse under the cursor until the next key.
TEST_F(ListeningWindowTest, HiddenHalvesAreMarkedLeftOutOfCopiesHiddenFromScreenReadersAndShownUnderTheCursorUntilTheNextKey) {
    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        runtime::FormWindow* window = chapter.window();
        auto* verses = window->findChild<runtime::TextBoxControl*>("Text1");
        auto* memorising = window->findChild<screens::Memorisation*>();
        ASSERT_TRUE(verses && memorising);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        verses->setFocus();
        const QString first = verses->document()->findBlockByNumber(0).text();
        // The hidden second half begins right after the end of the line's widest gap; the checks
        // below split the line at gap + 1.
        const int gap = runtime::widestGapEnd(first);
        ASSERT_GT(gap, 0);

        QTest::keyClick(verses, Qt::Key_H, Qt::ControlModifier);  // second halves
        EXPECT_EQ(memorising->hiddenVerses().size(), 3u);
        ASSERT_EQ(verses->marks(screens::mark_layer::kHidden).size(), 3);
        const auto mark = verses->marks(screens::mark_layer::kHidden).front();
        // The mark covers the trimmed text after the gap, which is exactly what the copy below
        // must leave out.
        EXPECT_EQ(mark.cursor.selectedText(), first.mid(gap + 1).trimmed());

        // Copying the first line gives its first half only.
        QTextCursor line(verses->document()->findBlockByNumber(0));
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        verses->setTextCursor(line);
        verses->copy();
        EXPECT_EQ(QApplication::clipboard()->text().trimmed(), first.left(gap + 1).trimmed());

        // Ctrl+Space shows the verse under the cursor until the next key.
        QTest::keyClick(verses, Qt::Key_Space, Qt::ControlModifier);
        // Only the verse under the cursor is uncovered; the other two stay marked until the Down
        // key restores the third mark.
        EXPECT_EQ(verses->marks(screens::mark_layer::kHidden).size(), 2);
        QTest::keyClick(verses, Qt::Key_Down);
        EXPECT_EQ(verses->marks(screens::mark_layer::kHidden).size(), 3);

        // A screen reader hears a word saying what is hidden, at the same offsets.
        QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(verses);
        ASSERT_TRUE(pane && pane->textInterface());
        // The text interface is read over the first line's full length; the hidden part is
        // replaced, not dropped, so every offset still matches the visible text.
        const QString heard = pane->textInterface()->text(0, static_cast<int>(first.size()));
        const int hiddenFrom = mark.cursor.selectionStart();
        EXPECT_EQ(heard.size(), first.size());
        EXPECT_EQ(heard.left(hiddenFrom), first.left(hiddenFrom));
        EXPECT_EQ(heard.mid(hiddenFrom).trimmed(), runtime::hiddenWord()) << heard.toStdString();
        // The hidden words must not leak through the pane's whole value either.
        EXPECT_FALSE(pane->text(QAccessible::Value).contains(mark.cursor.selectedText()));

        // Its actions on the pane play the verse under the cursor.
        OleContainer* ole = control(chapter, "OLE1");
        ole->player()->setPlaybackFactory(testing::playingThrough(testing::testSinks(std::make_shared<SinkLog>())));
        QAccessibleActionInterface* actions = pane->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QString play = QCoreApplication::translate("Memorisation", "Play this verse");
        EXPECT_TRUE(actions->actionNames().contains(play)) << actions->actionNames().join(", ").toStdString();
        // The accessible action must start the same playback the menu command does.
        actions->doAction(play);
        EXPECT_EQ(ole->player()->state(), State::Playing);
        ole->player()->stop();

        QTest::keyClick(verses, Qt::Key_H, Qt::ControlModifier);  // whole verses
        EXPECT_EQ(verses->marks(screens::mark_layer::kHidden).front().cursor.selectedText(), first.trimmed());
        EXPECT_EQ(pane->textInterface()->text(0, static_cast<int>(first.size())).trimmed(), runtime::hiddenWord());
        // The strip names what is hidden, in words or, where they leave no room, in one sign.
        screens::MemorisationStrip* strip = memorising->strip();
        auto* hiding = strip->findChild<QLabel*>("hiding");
        ASSERT_NE(hiding, nullptr);
        const QSize shown = strip->size();
        // At a width of 2000 the label has room for the words; at 60 it shrinks to the single
        // sign, while the strip's full text keeps the words either way.
        for (const auto& [width, text] : {std::pair{2000, QStringLiteral("Verses hidden")}, std::pair{60, QStringLiteral("●")}}) {
            strip->resize(width, shown.height());
            EXPECT_EQ(hiding->text(), text);
            EXPECT_TRUE(strip->text().contains("Verses hidden: ")) << strip->text().toStdString();
        }
        // The strip's size is restored so later steps see its usual layout.
        strip->resize(shown);
        QTest::keyClick(verses, Qt::Key_H, Qt::ControlModifier);  // nothing
        EXPECT_TRUE(verses->marks(screens::mark_layer::kHidden).isEmpty());
        chapter.unload();
    });
}

// A right click on the verse pane's viewport opens a menu with each play command and the print
// command once, no entry twice, and Ctrl+Return shown as the key of Play this verse.
TEST_F(ListeningWindowTest, TheVersePanesMenuOffersEachCommandOnceWithItsKey) {
    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        auto* verses = chapter.window()->findChild<runtime::TextBoxControl*>("Text1");
        ASSERT_NE(verses, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 10), verses->viewport()->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(verses->viewport(), &click);
        // The menu is found as the popup that Qt reports active after the event is delivered.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QStringList offered;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) offered << a->text();
        for (const char* command : {"Play this verse", "Play from this verse on"}) {
            const QString text = QCoreApplication::translate("Memorisation", command);
            EXPECT_EQ(offered.count(text), 1) << offered.join(" | ").toStdString();
        }
        EXPECT_EQ(offered.count(QCoreApplication::translate("Printing", "Print the chapter…")), 1);
        // removeDuplicates returns how many entries it dropped, so zero means no entry appears
        // twice.
        EXPECT_EQ(offered.removeDuplicates(), 0) << offered.join(" | ").toStdString();
        for (const QAction* a : menu->actions()) {
            if (a->text() == QCoreApplication::translate("Memorisation", "Play this verse")) {
                EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
            }
        }
        // The menu is closed before unloading, so no popup outlives the window.
        menu->close();
        chapter.unload();
    });
}

// Without an output, Ctrl+Return in the verse pane must fail into NotPlayable and say why both on
// standard error and in the strip, as a full sentence.
TEST_F(ListeningWindowTest, TheKeysSayWhyNothingPlaysWhenThereIsNoAudioOutput) {
    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        OleContainer* ole = control(chapter, "OLE1");
        auto* verses = chapter.window()->findChild<runtime::TextBoxControl*>("Text1");
        auto* memorising = chapter.window()->findChild<screens::Memorisation*>();
        ASSERT_TRUE(ole && verses && memorising);
        ole->player()->setPlaybackFactory(testing::playingThrough([](Failure& whyNot) -> std::unique_ptr<AudioSink> {
            whyNot = "no audio output device";
            return nullptr;
        }));
        ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
        verses->setFocus();
        ::testing::internal::CaptureStderr();
        QTest::keyClick(verses, Qt::Key_Return, Qt::ControlModifier);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ole->player()->state(), State::NotPlayable);
        // Standard error gets the lower-case technical line, while the strip shows the capitalised
        // sentence with its full stop.
        EXPECT_NE(said.find("cannot play the recording: no audio output device"), std::string::npos) << said;
        EXPECT_TRUE(memorising->strip()->text().contains("Cannot play the recording: no audio output device."))
            << memorising->strip()->text().toStdString();
        chapter.unload();
    });
    EXPECT_EQ(reports_, 0);
    EXPECT_EQ(endings_, 0);
}

// Uses the module as built, on a machine with no audio output: two showings, each with a double
// click and a Return, must give NotPlayable and the tooltip both times, yet only one line on
// standard error in all.
TEST_F(ListeningWindowTest, WithoutAnAudioDeviceTheWindowKeepsWorkingAndTheFailureIsSaidOnce) {
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has an audio output";
    ::testing::internal::CaptureStderr();
    // The second showing checks that a fresh window does not say the failure again.
    for (int showing = 0; showing < 2; ++showing) {
        open("Label2", [&](WindowInstance& chapter) {
            OleContainer* ole = control(chapter, "OLE2");
            ASSERT_TRUE(ole);
            // The program's own audio layer, from the module as built.
            ole->player()->setPlaybackFactory(playbackFromModule({KESTRAVA_AUDIO_MODULE_BUILD_DIR}));
            ASSERT_TRUE(QTest::qWaitForWindowActive(chapter.window()));
            QTest::mouseDClick(ole, Qt::LeftButton);
            ole->setFocus();
            QTest::keyClick(ole, Qt::Key_Return);
            EXPECT_EQ(ole->player()->state(), State::NotPlayable);
            EXPECT_EQ(ole->toolTip(), "Cannot play the recording: no audio output device.");
            // The window still answers: Tab moves on, Esc unloads it.
            QTest::keyClick(ole, Qt::Key_Tab);
            // Focus must have left the control, and the Esc is sent to whatever widget now holds
            // it.
            EXPECT_NE(QApplication::focusWidget(), ole);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(chapter.isLoaded());
            if (chapter.isLoaded()) chapter.unload();
        });
    }
    // Qt's own warnings may be there too; ours comes once.
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string name = QCoreApplication::applicationName().toStdString();
    const std::string line = name + ": cannot play the recording: no audio output device\n";
    const auto first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    // No second line starting with the program's name may follow the first, which is what limits
    // the saying to once across both showings.
    EXPECT_EQ(said.find(name + ":", first + 1), std::string::npos) << said;
    EXPECT_EQ(reports_, 0);
    EXPECT_EQ(endings_, 0);
}

}  // namespace
}  // namespace kestrava::audio
