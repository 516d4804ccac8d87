// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Memorising the verses of a chapter window: the verse as the unit of
// listening. From the core-text pane, the verse under the text cursor (or
// the verses a selection touches) plays with the chosen repeat count and a
// pause after each verse to recite it back, or the recording plays on from
// that verse; playing pauses, resumes and stops without closing the window;
// the speed (pitch kept) applies to every playing of the run, the listening
// control's double click included; and the second halves, or whole verses,
// can be hidden for reciting from memory, here and where the other panes
// quote them. The strip below the panes says how it all stands. Every
// command has a key in the window and most are in the pane's context menu:
//
//   Ctrl+Return        play the verse or range under the cursor
//   Ctrl+Shift+Return  play from the verse under the cursor to the end
//   Ctrl+R / Ctrl+G    next repeat count / next pause
//   Ctrl+] Ctrl+[ Ctrl+\   faster / slower / normal speed
//   Ctrl+H             next hiding mode; Ctrl+Space shows the hidden verse
//                      under the cursor until the next key
//   Space              pause and resume (when no button has the focus)
//   Esc                stops playing first, before the find bar and the window
//
// The settings are the run's: the window is given them and changes them in place.

#include <optional>
#include <span>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include "media/verse_timings.h"
#include "runtime/window_instance.h"
#include "screens/verse_plan.h"
#include "screens/verse_quotes.h"

class QAction;
class QMenu;
class QShortcut;

namespace kestrava::audio {
class ListeningPlayer;
}

namespace kestrava::runtime {
class FormWindow;
class TextBoxControl;
}  // namespace kestrava::runtime

namespace kestrava::screens {

class MemorisationStrip;

class Memorisation : public QObject {
    Q_OBJECT
public:
    // Memorisation in `window`'s pane that `timings` names, with the run's
    // `settings`; nothing when the window has no such pane or no listening
    // control. A child of the window.
    static Memorisation* attach(runtime::FormWindow& window, const media::ChapterTimings& timings,
                                MemorisationSettings& settings);

    void playVerse();
    void playFromHere();
    void togglePause();
    // Stops what plays; false when nothing played.
    bool stop();
    void nextRepeat();
    void nextPause();
    void changeSpeed(int step);  // +1 faster, -1 slower, 0 normal
    void nextHiding();
    // Shows the hidden verse under the cursor until the next key.
    void revealUnderCursor();

    MemorisationStrip* strip() const { return strip_; }
    audio::ListeningPlayer* player() const { return player_; }
    // The verses hidden now, in part or whole.
    std::vector<std::size_t> hiddenVerses() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Memorisation(runtime::FormWindow& window, runtime::TextBoxControl& pane, std::span<const media::VerseTiming> verses,
                 MemorisationSettings& settings, std::vector<audio::ListeningPlayer*> players,
                 audio::ListeningPlayer* player);
    void addShortcuts();
    void addToMenu(QMenu* menu, QPoint pos);
    std::optional<VerseRange> underCursor() const;
    void playPlan(const audio::PlayPlan& plan, VerseRange counted, bool markRange);
    void applySpeed();
    void markRange(std::optional<VerseRange> range);
    // The marks that conceal in `pane` what is hidden of the `lines` that hold a verse.
    QList<QTextEdit::ExtraSelection> concealing(const runtime::TextBoxControl& pane, const std::vector<VerseQuote>& lines,
                                                const std::vector<std::size_t>& hidden) const;
    void hide();
    void placeStrip();
    void refresh();
    audio::ListeningPlayer* active() const;

    runtime::FormWindow& window_;
    runtime::TextBoxControl& pane_;
    std::span<const media::VerseTiming> verses_;
    MemorisationSettings& settings_;
    std::vector<audio::ListeningPlayer*> players_;  // every listening control's
    audio::ListeningPlayer* player_;                // the one the reader sees
    MemorisationStrip* strip_;
    QWidget* paneViewport_;  // watched for the pointer
    QAction* playVerse_ = nullptr;  // the pane's, with their keys
    QAction* playFrom_ = nullptr;
    QShortcut* space_ = nullptr;
    QTimer tick_;
    std::optional<VerseRange> counted_;  // the verses of the plan being played, as it counts them
    std::uint32_t rounds_ = 1;
    std::optional<std::size_t> revealed_;  // shown by Ctrl+Space
    std::optional<std::size_t> hovered_;   // shown while the pointer rests on it
    // The verses' own lines in the pane, as the quotations' lines are given.
    std::vector<VerseQuote> verseLines_;
    // The other panes that quote the verses, and where.
    struct Quoting {
        runtime::TextBoxControl* pane;
        QWidget* viewport;  // the pane's, watched for the pointer
        std::vector<VerseQuote> quotes;
    };
    std::vector<Quoting> quoting_;
};

// The chapter windows' extension: memorisation in the window just built,
// with the timings of `chapters` that name its class and the run's `settings`.
void attachMemorisation(runtime::WindowInstance& me, std::span<const media::ChapterTimings> chapters,
                        MemorisationSettings& settings);

}  // namespace kestrava::screens
