// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What one playing goes through: spans of the recording, each followed by a
// silence of its own, the whole gone through a number of rounds (or until
// stopped), at a speed that stretches the sound but keeps its pitch. And
// where such a playing is after a given time: which round, which span,
// whether in its silence, and the point of the recording heard then.
//
// Pure arithmetic on milliseconds; both sides of the audio module use it.

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrava::audio {

struct PlaySpan {
    std::uint32_t startMs = 0;          // of the recording
    std::uint32_t endMs = 0;            // of the recording, past the span's last sound
    std::uint32_t silenceAfterMs = 0;   // of played time, after the span
    bool operator==(const PlaySpan&) const = default;
};

struct PlayPlan {
    std::vector<PlaySpan> spans;
    std::uint32_t rounds = 1;  // 0: round after round until stopped

    // The whole recording once, as a listening control plays it.
    static PlayPlan wholeRecording(std::uint32_t playingTimeMs) { return {{{0, playingTimeMs, 0}}, 1}; }
    bool endless() const { return rounds == 0; }
};

struct PlanPosition {
    std::uint32_t round = 0;        // from 0
    std::uint32_t span = 0;         // from 0
    bool inSilence = false;         // in the silence after the span
    std::uint32_t recordingMs = 0;  // the point of the recording heard (in a silence: the span's last)
    bool finished = false;          // past the plan's end
};

// How long a span sounds at `speed`, in played milliseconds.
std::uint64_t soundingMs(const PlaySpan& span, double speed);

// Where `plan` is after `playedMs` of playing at `speed`.
PlanPosition positionAt(const PlayPlan& plan, double speed, std::uint64_t playedMs);

// How long `plan` plays at `speed`; none when it is endless.
std::optional<std::uint64_t> playedLengthMs(const PlayPlan& plan, double speed);

}  // namespace kestrava::audio
