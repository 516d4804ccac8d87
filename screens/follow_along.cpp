// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/follow_along.h"

#include <QCoreApplication>
#include <QTextBlock>

#include "runtime/audio/listening_player.h"
#include "runtime/form_window.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"
#include "screens/pane_marks.h"

namespace kestrava::screens {

namespace {
// Often enough that the mark moves with the voice, seldom enough to cost nothing.
constexpr int kTickMs = 50;
}  // namespace

using runtime::TextBoxControl;

void FollowAlong::attach(runtime::FormWindow& window, const media::ChapterTimings& timings) {
    const QString paneName = QString::fromLatin1(timings.pane.data(), static_cast<qsizetype>(timings.pane.size()));
    auto* pane = window.findChild<TextBoxControl*>(paneName);
    // With no such pane, or no verse timings, no follower is made.
    if (!pane || timings.verses.empty()) return;
    auto* follower = new FollowAlong(*pane, timings.verses, &window);
    // Every listening container among all of the window's descendants that has a player is
    // followed; containers without one are skipped.
    for (runtime::OleContainer* listening : window.findChildren<runtime::OleContainer*>())
        if (listening->player()) follower->follow(listening->player());
}

FollowAlong::FollowAlong(TextBoxControl& pane, std::span<const media::VerseTiming> verses, QObject* parent)
    : QObject(parent), pane_(pane), verses_(verses) {
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, &FollowAlong::update);
}

void FollowAlong::follow(audio::ListeningPlayer* player) {
    // Each player gets its own connection, and the lambda captures the player so it can tell which
    // one reports.
    connect(player, &audio::ListeningPlayer::stateChanged, this, [this, player](auto state) {
        // Whichever player starts last becomes the one followed. A pause or stop from any other
        // player is ignored.
        if (state == audio::ListeningPlayer::State::Playing) {
            playing_ = player;
            tick_.start();
            update();
        } else if (state == audio::ListeningPlayer::State::Paused && player == playing_) {
            tick_.stop();  // the mark stays on the verse held
            // One more update marks the verse at the paused position.
            update();
        } else if (player == playing_) {
            // Any other state of the followed player drops it and removes the mark.
            playing_ = nullptr;
            tick_.stop();
            mark(std::nullopt);
        }
    });
}

void FollowAlong::update() {
    // After a stop nothing is followed, so a late tick does nothing.
    if (!playing_) return;
    mark(media::verseAt(verses_, playing_->positionMs()));
}

void FollowAlong::mark(std::optional<std::size_t> verse) {
    // Repeated ticks within one verse return here, so the mark, the scrolling and the description
    // change only when the verse changes.
    if (verse == marked_) return;
    marked_ = verse;
    QList<QTextEdit::ExtraSelection> marks;
    if (verse) {
        // A verse's line is a block number in the pane's document; a line past the end gives an
        // invalid block and no mark.
        const QTextBlock block = pane_.document()->findBlockByNumber(static_cast<int>(verses_[*verse].line));
        if (block.isValid()) {
            marks << wholeLineMark(block, readingMark());
            // Out of view: scrolled to the top of the pane; otherwise the view stays the reader's.
            const QRect at = pane_.cursorRect(QTextCursor(block));
            if (at.top() < 0 || at.bottom() > pane_.viewport()->height()) pane_.scrollToTop(QTextCursor(block));
        }
    }
    // The reading mark has its own layer, so setting it leaves the pane's other marks alone.
    pane_.setMarks(mark_layer::kReading, marks);
    // Screen readers hear which verse is being read: the pane's description says it.
    const QTextBlock read = verse ? pane_.document()->findBlockByNumber(static_cast<int>(verses_[*verse].line)) : QTextBlock();
    // A block's length counts its closing separator, hence length - 1. simplified() folds line
    // breaks and runs of spaces into single spaces. With no verse, the description is emptied.
    pane_.setAccessibleDescription(read.isValid() ? QCoreApplication::translate("FollowAlong", "Now reading: %1")
                                                        .arg(pane_.storedText().mid(read.position(), read.length() - 1).simplified())
                                                  : QString());
}

void attachFollowAlong(runtime::WindowInstance& me, std::span<const media::ChapterTimings> chapters) {
    runtime::FormWindow* window = me.window();
    if (!window) return;
    // Each matching timings entry attaches its own follower.
    for (const media::ChapterTimings& timings : chapters)
        if (timings.window == me.windowClass().name) FollowAlong::attach(*window, timings);
}

}  // namespace kestrava::screens
