// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The verse as the unit of listening, as arithmetic: the settings a learner
// cycles through while memorising (how many times, how long a pause to
// recite back, how fast, what is hidden), which verses a selection in the
// core-text pane touches, and the playing plan that a verse, a range or
// "from here on" makes of them. Nothing here knows a widget.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "media/verse_timings.h"
#include "runtime/audio/play_plan.h"

namespace kestrava::screens {

// Repeat counts in the order Ctrl+R goes through them; 0 repeats until stopped.
inline constexpr std::array<std::uint32_t, 5> kRepeatCounts = {1, 3, 5, 7, 0};
// The pause after each verse, in lengths of the verse as played.
inline constexpr std::array<std::uint32_t, 3> kPauseLengths = {0, 1, 2};
// Speeds, slowest first; Ctrl+] and Ctrl+[ step through them.
inline constexpr std::array<double, 7> kSpeeds = {0.5, 0.75, 0.9, 1.0, 1.1, 1.25, 1.5};
inline constexpr std::size_t kNormalSpeed = 3;

enum class Hiding { None, SecondHalves, WholeVerses };

// What the learner chose, for the rest of the run: indices into the lists above.
struct MemorisationSettings {
    std::size_t repeat = 0;
    std::size_t pause = 0;
    std::size_t speed = kNormalSpeed;
    Hiding hiding = Hiding::None;

    std::uint32_t repeatCount() const { return kRepeatCounts[repeat]; }
    std::uint32_t pauseLength() const { return kPauseLengths[pause]; }
    double speedFactor() const { return kSpeeds[speed]; }

    void nextRepeat() { repeat = (repeat + 1) % kRepeatCounts.size(); }
    void nextPause() { pause = (pause + 1) % kPauseLengths.size(); }
    void faster() { speed = speed + 1 < kSpeeds.size() ? speed + 1 : speed; }
    void slower() { speed = speed > 0 ? speed - 1 : 0; }
    void normalSpeed() { speed = kNormalSpeed; }
    void nextHiding() {
        hiding = hiding == Hiding::None ? Hiding::SecondHalves
                 : hiding == Hiding::SecondHalves ? Hiding::WholeVerses
                                                  : Hiding::None;
    }
};

// The verses [first, last] (indices into the timings) that a selection from
// pane line `fromLine` to `toLine` touches. A selection touching no verse
// (blank lines only) takes the verse after it, or the last verse before it;
// none when there are no verses.
struct VerseRange {
    std::size_t first = 0, last = 0;
    bool operator==(const VerseRange&) const = default;
};
std::optional<VerseRange> versesTouched(std::span<const media::VerseTiming> verses, std::uint32_t fromLine,
                                        std::uint32_t toLine);

// The verse whose line is `line`, if any.
std::optional<std::size_t> verseOnLine(std::span<const media::VerseTiming> verses, std::uint32_t line);

// Plays `range` with the settings' repeat count, a pause after each verse as
// long as the settings say (at the settings' speed), round after round.
audio::PlayPlan planForRange(std::span<const media::VerseTiming> verses, VerseRange range,
                             const MemorisationSettings& settings);

// Plays from verse `from` to the end of the recording (`playingTimeMs`),
// once: with no pause the recording runs on as it is; with one, each verse
// is followed by its pause.
audio::PlayPlan planFromVerse(std::span<const media::VerseTiming> verses, std::size_t from,
                              std::uint32_t playingTimeMs, const MemorisationSettings& settings);

}  // namespace kestrava::screens
