/*
 * Marks in a window's text pane the verse line that matches the playback position of whichever
 * listening player is playing. attach looks the pane up by the name carried in the timings and
 * makes one follower, owned by the window, that listens to each OleContainer that has a player. A
 * player entering Playing becomes the followed one and starts a 50 ms tick. Each tick asks verseAt
 * for the verse at the player's position, and mark redraws only when that verse changes. A line
 * out of view is scrolled to.
 */
#include "runtime/follow_along.h"

#include <QScrollBar>
#include <QTextBlock>

#include "runtime/audio/listening_player.h"
#include "runtime/form_window.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"

namespace kestrava::runtime {

namespace {
// Often enough that the mark moves with the voice, seldom enough to cost nothing.
constexpr int kTickMs = 50;
}  // namespace

void FollowAlong::attach(FormWindow& window, const media::ChapterTimings& timings) {
    const QString paneName = QString::fromLatin1(timings.pane.data(), static_cast<qsizetype>(timings.pane.size()));
    auto* pane = window.findChild<TextBoxControl*>(paneName);
    // No pane of that name or no verse timings: no follower is made and the window stays unmarked.
    if (!pane || timings.verses.empty()) return;
    // The window owns the follower. verses_ is only a span, so the timings must outlive the
    // window.
    auto* follower = new FollowAlong(*pane, timings.verses, &window);
    for (OleContainer* listening : window.findChildren<OleContainer*>())
        if (listening->player()) follower->follow(listening->player());
}

QColor FollowAlong::markColour() { return QColor(0xFF, 0xEB, 0xA8); }  // a pale gold behind the dark purple

FollowAlong::FollowAlong(TextBoxControl& pane, std::span<const media::VerseTiming> verses, QObject* parent)
    : QObject(parent), pane_(pane), verses_(verses) {
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, &FollowAlong::update);
}

void FollowAlong::follow(audio::ListeningPlayer* player) {
    // The last player to start playing is the one followed; another player stopping leaves the
    // current mark alone.
    connect(player, &audio::ListeningPlayer::stateChanged, this, [this, player](auto state) {
        if (state == audio::ListeningPlayer::State::Playing) {
            playing_ = player;
            tick_.start();
            // Marks at once, without waiting the first 50 ms.
            update();
        } else if (player == playing_) {
            playing_ = nullptr;
            tick_.stop();
            mark(std::nullopt);
        }
    });
}

void FollowAlong::update() {
    if (!playing_) return;
    mark(media::verseAt(verses_, playing_->positionMs()));
}

void FollowAlong::mark(std::optional<std::size_t> verse) {
    // The same verse as before, or still none, redraws nothing, so ticks within a verse cost
    // nothing.
    if (verse == marked_) return;
    marked_ = verse;
    QList<QTextEdit::ExtraSelection> marks;
    if (verse) {
        // A verse's line is a block number in the pane's document; a number past its end gives an
        // invalid block and no mark.
        const QTextBlock block = pane_.document()->findBlockByNumber(static_cast<int>(verses_[*verse].line));
        if (block.isValid()) {
            QTextEdit::ExtraSelection line;
            line.cursor = QTextCursor(block);
            line.format.setBackground(markColour());
            line.format.setProperty(QTextFormat::FullWidthSelection, true);
            marks << line;
            // Out of view: scrolled to the top of the pane; otherwise the view stays the reader's.
            const QRect at = pane_.cursorRect(QTextCursor(block));
            if (at.top() < 0 || at.bottom() > pane_.viewport()->height())
                pane_.verticalScrollBar()->setValue(block.firstLineNumber());
        }
    }
    // An empty list clears the previous mark when playback stops or the line is missing.
    pane_.setExtraSelections(marks);
}

}  // namespace kestrava::runtime
