// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/memorisation.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QTextBlock>

#include "runtime/audio/failure_report.h"
#include "runtime/audio/listening_player.h"
#include "runtime/form_window.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"
#include "screens/memorisation_strip.h"
#include "screens/pane_marks.h"
#include "screens/verse_quotes.h"

namespace kestrava::screens {

namespace {

using audio::PlaybackState;
using runtime::TextBoxControl;

// Often enough that the strip keeps up with the voice.
constexpr int kTickMs = 100;

// A widget counts as seen when its rectangle, mapped into its top-level window's coordinates,
// overlaps that window's rectangle. For example, a control at x = -500 with a width of 400 ends at
// -100 and does not count.
bool inWindow(const QWidget* w) {
    const QRect at(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return at.intersects(w->window()->rect());
}

// QString::arg formats the factor as a plain number after the multiplication sign, so a factor of
// 1.25 reads "×1.25".
QString speedText(double speed) { return QStringLiteral("×%1").arg(speed); }

// The pause after each verse, as the context menu and the strip's tooltip say it.
QString pauseAfterEachVerse(std::size_t pause) {
    // The entries are indexed by settings_.pause, so their order must stay none, once as long,
    // twice as long.
    const QString pauses[] = {QCoreApplication::translate("Memorisation", "Pause after each verse: none"),
                              QCoreApplication::translate("Memorisation", "Pause after each verse: as long as the verse"),
                              QCoreApplication::translate("Memorisation", "Pause after each verse: twice as long")};
    return pauses[pause];
}

// A count of zero stands for endless repetition, here and in the strip's "∞".
QString repeatText(std::uint32_t count) {
    return count == 0 ? QCoreApplication::translate("Memorisation", "without end") : QString::number(count);
}

}  // namespace

// Looks up the pane by the Latin-1 name in the timings. It then gathers the player of every
// listening container and takes the first one whose control lies inside the window as the one
// followed. The new object is parented to the window and dies with it.
Memorisation* Memorisation::attach(runtime::FormWindow& window, const media::ChapterTimings& timings,
                                   MemorisationSettings& settings) {
    const QString paneName = QString::fromLatin1(timings.pane.data(), static_cast<qsizetype>(timings.pane.size()));
    auto* pane = window.findChild<TextBoxControl*>(paneName);
    // Without the named pane, or without any verse timings, nothing is attached.
    if (!pane || timings.verses.empty()) return nullptr;
    std::vector<audio::ListeningPlayer*> players;
    audio::ListeningPlayer* seen = nullptr;
    for (runtime::OleContainer* listening : window.findChildren<runtime::OleContainer*>()) {
        // Containers without a player take no part in anything here.
        if (!listening->player()) continue;
        players.push_back(listening->player());
        // The other players are still kept in players_, so they can be stopped, slowed and
        // reported on, even if they are never followed.
        if (!seen && inWindow(listening)) seen = listening->player();
    }
    // If every listening control lies outside the window, nothing is attached, even though players
    // exist.
    if (!seen) return nullptr;
    return new Memorisation(window, *pane, timings.verses, settings, std::move(players), seen);
}

Memorisation::Memorisation(runtime::FormWindow& window, TextBoxControl& pane,
                           std::span<const media::VerseTiming> verses, MemorisationSettings& settings,
                           std::vector<audio::ListeningPlayer*> players, audio::ListeningPlayer* player)
    : QObject(&window), window_(window), pane_(pane), verses_(verses), settings_(settings),
      players_(std::move(players)), player_(player), strip_(new MemorisationStrip(&window)),
      paneViewport_(pane.viewport()) {
    setObjectName(QStringLiteral("memorisation"));
    // The tick only runs while a player is Playing. The state handler below starts and stops it.
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, &Memorisation::refresh);
    for (audio::ListeningPlayer* p : players_) {
        // Every player's state change is handled. Any state other than Playing or Paused ends the
        // counted plan and removes the repeat-range marks, so a stopped run leaves no stale range
        // behind.
        connect(p, &audio::ListeningPlayer::stateChanged, this, [this](PlaybackState state) {
            if (state == PlaybackState::Playing) tick_.start();
            else tick_.stop();
            if (state != PlaybackState::Playing && state != PlaybackState::Paused) {
                counted_.reset();
                markRange(std::nullopt);
            }
            refresh();
        });
        // The audio layer is loaded on a worker thread while the reader looks
        // at the window; the recording seen is readied to play at once.
        if (p == player_) p->readyAhead();
        else p->prepare();
    }
    // Sets the current speed on all players before anything plays, so a double click on the
    // listening control already uses it.
    applySpeed();
    addShortcuts();
    // Playing from the pane: its actions, which a screen reader offers and
    // the context menu shows, with their keys in the whole window.
    auto paneAction = [this](const QString& text, Qt::KeyboardModifiers modifiers, void (Memorisation::*action)()) {
        auto* a = new QAction(text, &pane_);
        a->setShortcuts({QKeySequence(modifiers | Qt::Key_Return), QKeySequence(modifiers | Qt::Key_Enter)});
        a->setShortcutContext(Qt::WindowShortcut);
        a->setShortcutVisibleInContextMenu(true);
        connect(a, &QAction::triggered, this, action);
        pane_.addAction(a);
        return a;
    };
    playVerse_ = paneAction(QCoreApplication::translate("Memorisation", "Play this verse"), Qt::ControlModifier, &Memorisation::playVerse);
    playFrom_ = paneAction(QCoreApplication::translate("Memorisation", "Play from this verse on"),
                           Qt::ControlModifier | Qt::ShiftModifier, &Memorisation::playFromHere);
    // Escape first goes to stop, which returns true only when some player was playing or paused.
    window_.addEscapeFirst([this] { return stop(); });
    connect(&pane_, &TextBoxControl::contextMenuShowing, this, &Memorisation::addToMenu);
    // While the tick runs it already refreshes every 100 ms. A cursor move refreshes the strip
    // only when no tick is running.
    connect(&pane_, &TextBoxControl::cursorPositionChanged, this, [this] {
        if (!tick_.isActive()) refresh();
    });
    // Mouse tracking makes the viewport send MouseMove without a pressed button, which hovering
    // over a hidden verse needs.
    paneViewport_->setMouseTracking(true);
    paneViewport_->installEventFilter(this);
    // The other panes' quotations of the verses are hidden with them.
    for (std::size_t i = 0; i < verses_.size(); ++i) verseLines_.push_back({static_cast<int>(verses_[i].line), i});
    QStringList verseTexts;
    const QStringList lines = pane_.storedText().split(u'\n');
    // QStringList::value gives an empty string for a line number past the text's end.
    for (const media::VerseTiming& v : verses_) verseTexts << lines.value(static_cast<qsizetype>(v.line));
    // Each other pane gets a filter and mouse tracking only if verseQuotes finds quotations of
    // these verses in it.
    for (TextBoxControl* other : window_.findChildren<TextBoxControl*>()) {
        if (other == &pane_) continue;
        std::vector<VerseQuote> quotes = verseQuotes(verseTexts, other->storedText());
        if (quotes.empty()) continue;
        other->viewport()->setMouseTracking(true);
        other->viewport()->installEventFilter(this);
        quoting_.push_back({other, other->viewport(), std::move(quotes)});
    }
    // The window is watched for Resize, so the strip is placed again.
    window_.installEventFilter(this);
    // The strip is placed and shown first. hide then applies the current hiding mode to every
    // pane, and refresh fills the strip.
    placeStrip();
    strip_->show();
    hide();
    refresh();
}

void Memorisation::addShortcuts() {
    // Every shortcut is a child of the window and works anywhere in it.
    auto shortcut = [&](QKeySequence keys, auto action) {
        auto* s = new QShortcut(keys, &window_);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, action);
        return s;
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { nextRepeat(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { nextPause(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketRight), [this] { changeSpeed(+1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), [this] { changeSpeed(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Backslash), [this] { changeSpeed(0); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { nextHiding(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Space), [this] { revealUnderCursor(); });
    // Space pauses and resumes, except on a button, which Space presses.
    space_ = shortcut(QKeySequence(Qt::Key_Space), [this] { togglePause(); });
    // Using space_ as the context ends the connection together with the shortcut. Any
    // QAbstractButton taking the focus turns Space off, so Space presses the button instead.
    connect(qApp, &QApplication::focusChanged, space_, [this](QWidget*, QWidget* now) {
        space_->setEnabled(!qobject_cast<QAbstractButton*>(now));
    });
    // focusChanged reports only later changes, so the state for the widget already focused is set
    // here.
    space_->setEnabled(!qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
}

void Memorisation::addToMenu(QMenu* menu, QPoint pos) {
    // Without a selection, the verse clicked on is the one acted on.
    if (!pane_.textCursor().hasSelection()) pane_.setTextCursor(pane_.cursorForPosition(pos));
    menu->addSeparator();
    auto add = [&](const QString& text, QKeySequence keys, auto action) {
        QAction* a = menu->addAction(text);
        a->setShortcut(keys);
        a->setShortcutVisibleInContextMenu(true);
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    // The pane's shared actions are reused, so the menu shows the same keys.
    menu->addAction(playVerse_);
    menu->addAction(playFrom_);
    // The menu follows the active player. Pause shows only while it plays, Resume only while it is
    // paused, and Stop in both cases.
    const audio::ListeningPlayer* p = active();
    const PlaybackState state = p->state();
    if (state == PlaybackState::Playing) add(QCoreApplication::translate("Memorisation", "Pause"), QKeySequence(Qt::Key_Space), [this] { togglePause(); });
    if (state == PlaybackState::Paused) add(QCoreApplication::translate("Memorisation", "Resume"), QKeySequence(Qt::Key_Space), [this] { togglePause(); });
    if (state == PlaybackState::Playing || state == PlaybackState::Paused)
        add(QCoreApplication::translate("Memorisation", "Stop"), QKeySequence(Qt::Key_Escape), [this] { stop(); });
    menu->addSeparator();
    // The label shows the current count, and choosing the entry steps to the next count, the same
    // as Ctrl+R.
    add(QCoreApplication::translate("Memorisation", "Repeat: %1").arg(repeatText(settings_.repeatCount())), QKeySequence(Qt::CTRL | Qt::Key_R),
        [this] { nextRepeat(); });
    add(pauseAfterEachVerse(settings_.pause), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { nextPause(); });
    QMenu* speeds = menu->addMenu(QCoreApplication::translate("Memorisation", "Speed"));
    // There is one checkable entry per factor in kSpeeds. The checked one is the entry at index
    // settings_.speed.
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        QAction* a = speeds->addAction(speedText(kSpeeds[i]));
        a->setCheckable(true);
        a->setChecked(i == settings_.speed);
        // The index is captured by value, so each entry keeps its own factor.
        connect(a, &QAction::triggered, this, [this, i] {
            settings_.speed = i;
            applySpeed();
            refresh();
        });
    }
    // The labels are indexed by the Hiding value cast to int, so their order must follow that
    // enum.
    const QString hidings[] = {QCoreApplication::translate("Memorisation", "Hide nothing"), QCoreApplication::translate("Memorisation", "Hide the second halves"), QCoreApplication::translate("Memorisation", "Hide whole verses")};
    add(hidings[static_cast<int>(settings_.hiding)], QKeySequence(Qt::CTRL | Qt::Key_H), [this] { nextHiding(); });
}

std::optional<VerseRange> Memorisation::underCursor() const {
    const QTextCursor c = pane_.textCursor();
    const QTextDocument* doc = pane_.document();
    // Block numbers are the pane's line numbers. std::max guards against the -1 an invalid block
    // reports.
    const int from = doc->findBlock(c.selectionStart()).blockNumber();
    int to = doc->findBlock(c.selectionEnd()).blockNumber();
    // A selection ending at a line's start does not touch that line.
    if (c.hasSelection() && to > from && doc->findBlock(c.selectionEnd()).position() == c.selectionEnd()) --to;
    // versesTouched maps the line span to the verses on it and may find none, which the callers
    // treat as nothing to play.
    return versesTouched(verses_, static_cast<std::uint32_t>(std::max(0, from)), static_cast<std::uint32_t>(std::max(0, to)));
}

void Memorisation::playVerse() {
    const auto range = underCursor();
    if (!range) return;
    // The range is marked only when something repeats or spans verses. A single verse at a repeat
    // count of 1 plays unmarked.
    const bool repeated = settings_.repeatCount() != 1 || range->last > range->first;
    playPlan(planForRange(verses_, *range, settings_), *range, repeated);
}

void Memorisation::playFromHere() {
    const auto range = underCursor();
    if (!range) return;
    // The plan starts at the first verse touched and is given the followed player's current
    // playing time. It counts up to the chapter's last verse and is never marked.
    playPlan(planFromVerse(verses_, range->first, player_->playingTimeMs(), settings_),
             VerseRange{range->first, verses_.size() - 1}, false);
}

void Memorisation::playPlan(const audio::PlayPlan& plan, VerseRange counted, bool markIt) {
    // All players other than the followed one are stopped, so only one recording sounds.
    for (audio::ListeningPlayer* p : players_)
        if (p != player_) p->stop();
    applySpeed();
    player_->play(plan);
    // If play did not leave the player Playing (for example when it is not playable), only the
    // strip is updated, and the counted range, rounds and marks stay as they were.
    if (player_->state() != PlaybackState::Playing) {
        refresh();
        return;
    }
    // counted_ and rounds_ are set after play, so the refresh below shows the new plan's
    // repetitions.
    counted_ = counted;
    rounds_ = plan.rounds;
    markRange(markIt ? std::optional(counted) : std::nullopt);
    refresh();
}

void Memorisation::togglePause() {
    // Acts on the player that is playing or paused. A stopped player is left alone.
    audio::ListeningPlayer* p = active();
    if (p->state() == PlaybackState::Playing) p->pause();
    else if (p->state() == PlaybackState::Paused) p->resume();
}

// Stops every player that is playing or paused. The result tells whether there was any.
bool Memorisation::stop() {
    bool stopped = false;
    for (audio::ListeningPlayer* p : players_) {
        if (p->state() != PlaybackState::Playing && p->state() != PlaybackState::Paused) continue;
        p->stop();
        stopped = true;
    }
    return stopped;
}

void Memorisation::nextRepeat() {
    // A plan already playing keeps its own rounds_. The strip shows the new count once no counted
    // plan is going.
    settings_.nextRepeat();
    refresh();
}

void Memorisation::nextPause() {
    settings_.nextPause();
    refresh();
}

void Memorisation::changeSpeed(int step) {
    // Any positive step is faster, any negative step slower, and zero restores the normal speed.
    if (step > 0) settings_.faster();
    else if (step < 0) settings_.slower();
    else settings_.normalSpeed();
    applySpeed();
    refresh();
}

void Memorisation::applySpeed() {
    // Every player gets the factor, including controls that are not followed, so the whole run
    // plays at one speed.
    for (audio::ListeningPlayer* p : players_) p->setSpeed(settings_.speedFactor());
}

void Memorisation::nextHiding() {
    // A Ctrl+Space reveal belongs to the old mode, so it is dropped before the panes are concealed
    // again.
    settings_.nextHiding();
    revealed_.reset();
    hide();
    refresh();
}

void Memorisation::revealUnderCursor() {
    // When nothing is hidden there is nothing to reveal.
    if (settings_.hiding == Hiding::None) return;
    const auto range = underCursor();
    if (!range) return;
    // Only the first verse of a selected range is revealed.
    revealed_ = range->first;
    // An application-wide filter lets any next key press, in any widget, end the reveal.
    // eventFilter removes it again.
    qApp->installEventFilter(this);  // until the next key
    hide();
}

// Returns every verse except the revealed and the hovered one. For example, with five verses and
// verse 2 revealed, it gives 0, 1, 3, 4. It is empty when hiding is off.
std::vector<std::size_t> Memorisation::hiddenVerses() const {
    std::vector<std::size_t> hidden;
    if (settings_.hiding == Hiding::None) return hidden;
    for (std::size_t i = 0; i < verses_.size(); ++i)
        if (i != revealed_ && i != hovered_) hidden.push_back(i);
    return hidden;
}

QList<QTextEdit::ExtraSelection> Memorisation::concealing(const TextBoxControl& pane, const std::vector<VerseQuote>& lines,
                                                          const std::vector<std::size_t>& hidden) const {
    QList<QTextEdit::ExtraSelection> marks;
    const QString text = pane.storedText();
    for (const VerseQuote& at : lines) {
        if (std::find(hidden.begin(), hidden.end(), at.verse) == hidden.end()) continue;
        const QTextBlock block = pane.document()->findBlockByNumber(at.line);
        if (!block.isValid()) continue;
        // The line is read from storedText at the block's document position, and length minus one
        // leaves out the block separator.
        const QString line = text.mid(block.position(), block.length() - 1);
        int from = 0;
        if (settings_.hiding == Hiding::SecondHalves) {
            const int gap = runtime::widestGapEnd(line);
            // In second-halves mode, a line where widestGapEnd reports -1 is left fully visible.
            if (gap < 0) continue;
            from = gap + 1;
        }
        while (from < line.size() && line[from].isSpace()) ++from;
        int to = static_cast<int>(line.size());
        while (to > from && line[to - 1].isSpace()) --to;
        if (to <= from) continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(pane.document());
        mark.cursor.setPosition(block.position() + from);
        mark.cursor.setPosition(block.position() + to, QTextCursor::KeepAnchor);
        // Using the same colour for the text and its background makes the words unreadable while
        // the line keeps its layout.
        mark.format.setBackground(hiddenMark());
        mark.format.setForeground(hiddenMark());
        mark.format.setProperty(TextBoxControl::kConcealsText, true);
        marks << mark;
    }
    return marks;
}

void Memorisation::hide() {
    const std::vector<std::size_t> hidden = hiddenVerses();
    // The own pane and each quoting pane get their concealing marks on the kHidden layer, from one
    // shared list of hidden verses.
    pane_.setMarks(mark_layer::kHidden, concealing(pane_, verseLines_, hidden));
    for (const Quoting& q : quoting_) q.pane->setMarks(mark_layer::kHidden, concealing(*q.pane, q.quotes, hidden));
}

void Memorisation::markRange(std::optional<VerseRange> range) {
    QList<QTextEdit::ExtraSelection> marks;
    // Without a range the loop runs from 1 to 0, which is zero times, so the layer is set empty
    // and the earlier marks go away.
    for (std::size_t i = range ? range->first : 1, last = range ? range->last : 0; i <= last; ++i) {
        const QTextBlock block = pane_.document()->findBlockByNumber(static_cast<int>(verses_[i].line));
        if (block.isValid()) marks << wholeLineMark(block, repeatRangeMark());
    }
    pane_.setMarks(mark_layer::kRepeatRange, marks);
}

audio::ListeningPlayer* Memorisation::active() const {
    // The first player in players_ that is playing or paused wins. Otherwise the followed player
    // stands in.
    for (audio::ListeningPlayer* p : players_)
        if (p->state() == PlaybackState::Playing || p->state() == PlaybackState::Paused) return p;
    return player_;
}

void Memorisation::refresh() {
    const audio::ListeningPlayer* p = active();
    const PlaybackState state = p->state();
    const bool going = state == PlaybackState::Playing || state == PlaybackState::Paused;
    // at.round and at.inSilence come from the position within the current plan.
    const audio::PlanPosition at = p->position();
    MemorisationStrip::Parts parts;
    if (state == PlaybackState::NotPlayable) parts.failure = audio::cannotPlaySentence(p->failure());
    // During a silence within playback, the reader is reciting, and the strip shows an ellipsis.
    if (state == PlaybackState::Playing && at.inSilence) {
        parts.state = QStringLiteral("…");
        parts.stateTip = QCoreApplication::translate("Memorisation", "Pause to recite (Space pauses, Esc stops)");
    } else if (state == PlaybackState::Playing) {
        parts.state = QStringLiteral("▶");
        parts.stateTip = QCoreApplication::translate("Memorisation", "Playing (Space pauses, Esc stops)");
    } else if (state == PlaybackState::Paused) {
        parts.state = QStringLiteral("❚❚");
        parts.stateTip = QCoreApplication::translate("Memorisation", "Paused (Space resumes, Esc stops)");
    } else {
        parts.state = QStringLiteral("■");
        parts.stateTip = QCoreApplication::translate("Memorisation", "Stopped (Ctrl+Return plays the verse under the cursor)");
    }
    // The shown verse is the one playing, or else the first verse under the cursor, or else verse
    // 0. It is shown from 1, so index 4 of 12 verses reads "5/12".
    const auto shownVerse = going ? media::verseAt(verses_, p->positionMs()) : std::optional<std::size_t>{};
    const auto cursorVerse = underCursor();
    const std::size_t verse = shownVerse ? *shownVerse : cursorVerse ? cursorVerse->first : 0;
    const QString n = QString::number(verse + 1), total = QString::number(verses_.size());
    parts.verse = QStringLiteral("%1/%2").arg(n, total);
    parts.verseTip = QCoreApplication::translate("Memorisation", "Verse %1 of %2").arg(n, total);
    // Progress shows only for a counted plan that repeats. Round 0 of 3 reads "↻ 1/3", and zero
    // rounds read "∞".
    if (going && counted_ && rounds_ != 1) {
        parts.repeat = QStringLiteral("↻ %1/%2").arg(at.round + 1).arg(rounds_ == 0 ? QStringLiteral("∞") : QString::number(rounds_));
        parts.repeatTip = QCoreApplication::translate("Memorisation", "Repetition %1 of %2 (Ctrl+R changes the count)").arg(at.round + 1).arg(repeatText(rounds_));
    } else {
        parts.repeat = QStringLiteral("↻ %1").arg(settings_.repeatCount() == 0 ? QStringLiteral("∞") : QString::number(settings_.repeatCount()));
        parts.repeatTip = QCoreApplication::translate("Memorisation", "Repeat count: %1 (Ctrl+R)").arg(repeatText(settings_.repeatCount()));
    }
    // Without a pause the label is empty, so the strip shows nothing for it.
    const QString pauses[] = {QString(), QCoreApplication::translate("Memorisation", "Pause ×1"), QCoreApplication::translate("Memorisation", "Pause ×2")};
    parts.pause = pauses[settings_.pause];
    parts.pauseTip = pauseAfterEachVerse(settings_.pause) + QStringLiteral(" (Ctrl+G)");
    parts.speed = speedText(settings_.speedFactor());
    parts.speedTip = QCoreApplication::translate("Memorisation", "Speed %1, the pitch kept (Ctrl+] faster, Ctrl+[ slower, Ctrl+\\ normal)")
                         .arg(parts.speed);
    const QString hidings[] = {QString(), QCoreApplication::translate("Memorisation", "Halves hidden"), QCoreApplication::translate("Memorisation", "Verses hidden")};
    // The signs for where the words leave no room: half a circle filled for
    // the second halves, a whole one for whole verses.
    const QString hidingMarks[] = {QString(), QStringLiteral("◐"), QStringLiteral("●")};
    const int hiding = static_cast<int>(settings_.hiding);
    parts.hiding = hidings[hiding];
    parts.hidingMark = hidingMarks[hiding];
    // The hover and Ctrl+Space tip appears only when something is hidden.
    if (hiding != 0)
        parts.hidingTip = QCoreApplication::translate("Memorisation", "%1: the hidden text shows under the pointer, or with Ctrl+Space (Ctrl+H)")
                              .arg(hidings[hiding]);
    strip_->showParts(parts);
}

void Memorisation::placeStrip() {
    // Between the listening control's frame and the back button, as high as the button.
    const QAbstractButton* back = window_.cancelButton();
    QWidget* listening = nullptr;
    for (runtime::OleContainer* o : window_.findChildren<runtime::OleContainer*>())
        if (o->player() == player_) listening = o->parentWidget() && o->parentWidget() != &window_ ? o->parentWidget() : o;
    const int left = listening ? listening->mapTo(&window_, QPoint(listening->width(), 0)).x() + 6 : 8;
    if (!back || !back->isVisibleTo(&window_)) {
        // Without a visible back button, the strip is 220 by 25 px with its bottom 8 px above the
        // window's bottom.
        strip_->setGeometry(left, window_.height() - 33, 220, 25);
        return;
    }
    const QRect b(back->mapTo(&window_, QPoint(0, 0)), back->size());
    // Otherwise the strip takes the button's top and height and ends 6 px before it, with a width
    // of at least 60. For example, with left = 300 and the button at 500, the width is 194.
    strip_->setGeometry(left, b.top(), std::max(60, b.left() - 6 - left), b.height());
}

bool Memorisation::eventFilter(QObject* watched, QEvent* event) {
    // Only the event's type and the watched object's address are looked at
    // first: a viewport is still watched while its pane is being destroyed.
    const QEvent::Type type = event->type();
    if (watched == &window_ && type == QEvent::Resize) placeStrip();
    // Hovering matters only while something is hidden. A Leave event keeps under empty, which
    // clears the hover.
    if ((type == QEvent::MouseMove || type == QEvent::Leave) && settings_.hiding != Hiding::None) {
        const Quoting* quoting = nullptr;
        for (const Quoting& q : quoting_)
            if (watched == q.viewport) quoting = &q;
        if (watched == paneViewport_ || quoting) {
            std::optional<std::size_t> under;
            if (type == QEvent::MouseMove) {
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                if (quoting) {
                    const int line = quoting->pane->cursorForPosition(at).blockNumber();
                    // If several quotations sit on the same line, the last one found wins.
                    for (const VerseQuote& quote : quoting->quotes)
                        if (quote.line == line) under = quote.verse;
                } else {
                    const int line = pane_.cursorForPosition(at).blockNumber();
                    under = verseOnLine(verses_, static_cast<std::uint32_t>(std::max(0, line)));
                }
            }
            // Concealing is recomputed only when the hovered verse changes, not on every move.
            if (under != hovered_) {
                hovered_ = under;
                hide();
            }
        }
    }
    // While a verse is revealed, any key press ends the reveal, except a lone Ctrl, Shift, Alt or
    // Meta.
    if (event->type() == QEvent::KeyPress && watched != this && revealed_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool modifierOnly = key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
        if (!modifierOnly) {
            revealed_.reset();
            qApp->removeEventFilter(this);
            hide();
        }
    }
    // No event is ever consumed, so the watched widgets still get all of them.
    return false;
}

void attachMemorisation(runtime::WindowInstance& me, std::span<const media::ChapterTimings> chapters,
                        MemorisationSettings& settings) {
    runtime::FormWindow* window = me.window();
    if (!window) return;
    // A Memorisation is attached for every set of timings whose window matches the class name. It
    // is owned by the window, so the returned pointer is not kept.
    for (const media::ChapterTimings& timings : chapters)
        if (timings.window == me.windowClass().name) Memorisation::attach(*window, timings, settings);
}

}  // namespace kestrava::screens
