// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The verse as the unit of listening, as arithmetic: which verses a
// selection touches, and the order of spans, repeats and pauses that a
// verse, a range and "from here on" make.
#include <gtest/gtest.h>

#include <vector>

#include "screens/verse_plan.h"

namespace kestrava::screens {
namespace {

// Verses on lines 0, 1, 3 and 4 (line 2 is blank), as a chapter's timings give them.
constexpr media::VerseTiming kVerses[] = {
    {0, 300, 2000}, {1, 2500, 4000}, {3, 4600, 6000}, {4, 6500, 9000},
};

TEST(VersePlan, ASelectionTouchesTheVersesOnItsLines) {
    const struct {
        std::uint32_t from, to;
        VerseRange expected;
    } cases[] = {
        {0, 0, {0, 0}}, {1, 1, {1, 1}}, {4, 4, {3, 3}},
        {0, 1, {0, 1}}, {1, 3, {1, 2}}, {4, 0, {0, 3}},  // either direction
        {2, 2, {2, 2}},                                  // a blank line: the verse after it
        {9, 9, {3, 3}},                                  // past the last: the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lines " << c.from << " to " << c.to);
        const auto got = versesTouched(kVerses, c.from, c.to);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.expected);
    }
    EXPECT_FALSE(versesTouched({}, 0, 0));
}

std::vector<audio::PlaySpan> spans(const audio::PlayPlan& plan) { return plan.spans; }

TEST(VersePlan, RepeatsAndPausesComeInTheOrderTheLearnerRecitesThem) {
    MemorisationSettings settings;
    // One verse, no pause, once.
    auto plan = planForRange(kVerses, {1, 1}, settings);
    EXPECT_EQ(plan.rounds, 1u);
    EXPECT_EQ(spans(plan), (std::vector<audio::PlaySpan>{{2500, 4000, 0}}));

    // Three times, with a pause as long as the verse after each.
    settings.nextRepeat();
    settings.nextPause();
    plan = planForRange(kVerses, {1, 1}, settings);
    EXPECT_EQ(plan.rounds, 3u);
    EXPECT_EQ(spans(plan), (std::vector<audio::PlaySpan>{{2500, 4000, 1500}}));

    // A range: each verse with its own pause, the range repeated as a whole;
    // at 0.75 the pause is as long as the verse as played.
    settings.speed = 1;  // 0.75
    settings.nextPause();  // twice as long
    plan = planForRange(kVerses, {1, 2}, settings);
    EXPECT_EQ(spans(plan), (std::vector<audio::PlaySpan>{{2500, 4000, 4000}, {4600, 6000, 3734}}));

    // Without end.
    settings.repeat = 4;
    EXPECT_TRUE(planForRange(kVerses, {0, 0}, settings).endless());
}

TEST(VersePlan, FromAVerseOnPlaysToTheRecordingsEndOnce) {
    MemorisationSettings settings;
    settings.nextRepeat();  // the repeat count is not for "from here on"
    auto plan = planFromVerse(kVerses, 2, 9800, settings);
    EXPECT_EQ(plan.rounds, 1u);
    EXPECT_EQ(spans(plan), (std::vector<audio::PlaySpan>{{4600, 9800, 0}}));
    // With a pause, each verse then its pause, and what follows the last verse.
    settings.nextPause();
    plan = planFromVerse(kVerses, 2, 9800, settings);
    EXPECT_EQ(spans(plan), (std::vector<audio::PlaySpan>{{4600, 6000, 1400}, {6500, 9000, 2500}, {9000, 9800, 0}}));
    EXPECT_TRUE(planFromVerse(kVerses, 4, 9800, settings).spans.empty());
}

TEST(VersePlan, SettingsGoRoundAndSpeedsStopAtTheirEnds) {
    MemorisationSettings s;
    std::vector<std::uint32_t> counts;
    for (int i = 0; i < 6; ++i, s.nextRepeat()) counts.push_back(s.repeatCount());
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 3, 5, 7, 0, 1}));
    std::vector<Hiding> modes;
    for (int i = 0; i < 4; ++i, s.nextHiding()) modes.push_back(s.hiding);
    EXPECT_EQ(modes, (std::vector<Hiding>{Hiding::None, Hiding::SecondHalves, Hiding::WholeVerses, Hiding::None}));
    for (int i = 0; i < 9; ++i) s.faster();
    EXPECT_EQ(s.speedFactor(), 1.5);
    for (int i = 0; i < 9; ++i) s.slower();
    EXPECT_EQ(s.speedFactor(), 0.5);
    s.normalSpeed();
    EXPECT_EQ(s.speedFactor(), 1.0);
}

}  // namespace
}  // namespace kestrava::screens
