// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/verse_plan.h"

#include <algorithm>

namespace kestrava::screens {

// Linear search that returns the index of the first verse on `line`, or nullopt for a line without
// a verse, such as a blank one.
std::optional<std::size_t> verseOnLine(std::span<const media::VerseTiming> verses, std::uint32_t line) {
    for (std::size_t i = 0; i < verses.size(); ++i)
        if (verses[i].line == line) return i;
    return std::nullopt;
}

std::optional<VerseRange> versesTouched(std::span<const media::VerseTiming> verses, std::uint32_t fromLine,
                                        std::uint32_t toLine) {
    if (verses.empty()) return std::nullopt;
    if (fromLine > toLine) std::swap(fromLine, toLine);
    std::optional<VerseRange> touched;
    for (std::size_t i = 0; i < verses.size(); ++i) {
        if (verses[i].line < fromLine || verses[i].line > toLine) continue;
        if (!touched) touched = VerseRange{i, i};
        touched->last = i;
    }
    if (touched) return touched;
    for (std::size_t i = 0; i < verses.size(); ++i)
        if (verses[i].line > toLine) return VerseRange{i, i};
    return VerseRange{verses.size() - 1, verses.size() - 1};
}

namespace {

// The pause is the verse's length as sounded at the current speed times the pause factor,
// truncated: a 1400 ms verse at 0.75, doubled, gives 3734.
audio::PlaySpan verseSpan(const media::VerseTiming& verse, const MemorisationSettings& settings) {
    audio::PlaySpan span{verse.startMs, verse.endMs, 0};
    span.silenceAfterMs =
        static_cast<std::uint32_t>(audio::soundingMs(span, settings.speedFactor()) * settings.pauseLength());
    return span;
}

}  // namespace

// Indices past the end of `verses` are dropped, and a range whose first index exceeds its last
// gives no spans.
audio::PlayPlan planForRange(std::span<const media::VerseTiming> verses, VerseRange range,
                             const MemorisationSettings& settings) {
    audio::PlayPlan plan;
    plan.rounds = settings.repeatCount();
    for (std::size_t i = range.first; i <= range.last && i < verses.size(); ++i)
        plan.spans.push_back(verseSpan(verses[i], settings));
    return plan;
}

// `rounds` keeps its default, since repeats do not apply here. With no pause the recording plays
// as one span, its own gaps included; with a pause each verse is played separately.
audio::PlayPlan planFromVerse(std::span<const media::VerseTiming> verses, std::size_t from,
                              std::uint32_t playingTimeMs, const MemorisationSettings& settings) {
    audio::PlayPlan plan;
    if (from >= verses.size()) return plan;
    if (settings.pauseLength() == 0) {
        plan.spans.push_back({verses[from].startMs, playingTimeMs, 0});
        return plan;
    }
    for (std::size_t i = from; i < verses.size(); ++i) plan.spans.push_back(verseSpan(verses[i], settings));
    // What follows the last verse's stated end is heard too.
    if (verses.back().endMs < playingTimeMs) plan.spans.push_back({verses.back().endMs, playingTimeMs, 0});
    return plan;
}

}  // namespace kestrava::screens
