// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/play_plan.h"

#include <cmath>

namespace kestrava::audio {

std::uint64_t soundingMs(const PlaySpan& span, double speed) {
    if (span.endMs <= span.startMs || speed <= 0) return 0;
    // For example, a span from 1000 to 3000 ms at speed 2 sounds for 2000 / 2 = 1000 ms, rounded
    // to the nearest millisecond.
    return static_cast<std::uint64_t>(std::llround((span.endMs - span.startMs) / speed));
}

namespace {

std::uint64_t roundMs(const PlayPlan& plan, double speed) {
    std::uint64_t total = 0;
    for (const PlaySpan& s : plan.spans) total += soundingMs(s, speed) + s.silenceAfterMs;
    return total;
}

}  // namespace

std::optional<std::uint64_t> playedLengthMs(const PlayPlan& plan, double speed) {
    if (plan.endless()) return std::nullopt;
    // Every round lasts the same time, because speed and silences do not change from one round to
    // the next.
    return roundMs(plan, speed) * plan.rounds;
}

PlanPosition positionAt(const PlayPlan& plan, double speed, std::uint64_t playedMs) {
    PlanPosition at;
    const std::uint64_t round = roundMs(plan, speed);
    // A plan with no spans, or one that lasts no time, is finished at any time, which also keeps
    // the division below from dividing by zero.
    if (plan.spans.empty() || round == 0) {
        at.finished = true;
        return at;
    }
    const std::uint64_t rounds = playedMs / round;
    if (!plan.endless() && rounds >= plan.rounds) {
        const PlaySpan& last = plan.spans.back();
        at.round = plan.rounds - 1;
        at.span = static_cast<std::uint32_t>(plan.spans.size() - 1);
        // Past the end, the position sticks at the last span's last millisecond.
        at.recordingMs = last.endMs > last.startMs ? last.endMs - 1 : last.startMs;
        at.finished = true;
        return at;
    }
    at.round = static_cast<std::uint32_t>(rounds);
    std::uint64_t into = playedMs - rounds * round;
    for (std::uint32_t i = 0; i < plan.spans.size(); ++i) {
        const PlaySpan& s = plan.spans[i];
        const std::uint64_t sounding = soundingMs(s, speed);
        at.span = i;
        if (into < sounding) {
            // The played milliseconds are scaled back by the speed; with spans {0,1000,500} and
            // {2000,2500,0} at speed 1, one round is 2000 ms, and 700 ms into it gives span 0 at
            // 700.
            at.recordingMs = s.startMs + static_cast<std::uint32_t>(std::llround(static_cast<double>(into) * speed));
            // Rounding can overshoot the span: a span from 0 to 1 ms at speed 0.4 sounds for
            // llround(2.5) = 3 ms, and at 2 ms llround(0.8) = 1 would reach `endMs`, so it is
            // clamped to 0.
            if (at.recordingMs >= s.endMs) at.recordingMs = s.endMs - 1;
            return at;
        }
        into -= sounding;
        // In the same example, 1200 ms into the round falls 200 ms into span 0's silence, and the
        // recording point reported is 999.
        if (into < s.silenceAfterMs) {
            at.inSilence = true;
            at.recordingMs = s.endMs > s.startMs ? s.endMs - 1 : s.startMs;
            return at;
        }
        into -= s.silenceAfterMs;
    }
    return at;  // not reached: `into` is less than a round
}

}  // namespace kestrava::audio
