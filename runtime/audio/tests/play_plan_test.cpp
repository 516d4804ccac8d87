// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing a plan: where the timeline is at a given time and speed, and what
// the sink receives: each span's samples, its silence, round after round;
// stretched spans at their stretched length; pause and resume holding the
// sound where it is.
#include <gtest/gtest.h>

#include <QTest>

#include "runtime/audio/failure_report.h"
#include "runtime/audio/play_plan.h"
#include "runtime/audio/recording_player.h"
#include "runtime/audio/tests/sound_objects.h"
#include "runtime/audio/tests/test_sink.h"

namespace kestrava::audio {
namespace {

using testing::SinkLog;
using testing::TestSink;
using State = RecordingPlayer::State;

TEST(PlanTimeline, SaysTheRoundTheSpanTheSilenceAndThePointOfTheRecording) {
    // Two spans of one second and of half a second, each with a silence as long as itself.
    const PlayPlan plan{{{1000, 2000, 1000}, {5000, 5500, 500}}, 3};
    const struct {
        double speed;
        std::uint64_t playedMs;
        PlanPosition expected;
    } cases[] = {
        {1.0, 0, {0, 0, false, 1000, false}},
        {1.0, 999, {0, 0, false, 1999, false}},
        {1.0, 1000, {0, 0, true, 1999, false}},
        {1.0, 2000, {0, 1, false, 5000, false}},
        {1.0, 2600, {0, 1, true, 5499, false}},
        {1.0, 3000, {1, 0, false, 1000, false}},
        {1.0, 8999, {2, 1, true, 5499, false}},
        {1.0, 9000, {2, 1, false, 5499, true}},
        // At half speed a span sounds twice as long; the silences are as given.
        {0.5, 1000, {0, 0, false, 1500, false}},
        {0.5, 2000, {0, 0, true, 1999, false}},
        {0.5, 3000, {0, 1, false, 5000, false}},
        {0.5, 4000, {0, 1, true, 5499, false}},
        {0.75, 1332, {0, 0, false, 1999, false}},
        {0.75, 1334, {0, 0, true, 1999, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", " << c.playedMs << " ms");
        const PlanPosition at = positionAt(plan, c.speed, c.playedMs);
        EXPECT_EQ(at.round, c.expected.round);
        EXPECT_EQ(at.span, c.expected.span);
        EXPECT_EQ(at.inSilence, c.expected.inSilence);
        EXPECT_EQ(at.recordingMs, c.expected.recordingMs);
        EXPECT_EQ(at.finished, c.expected.finished);
    }
    EXPECT_EQ(playedLengthMs(plan, 1.0), 9000u);
    EXPECT_EQ(playedLengthMs(plan, 0.5), 13500u);
    // Without end: round after round, never finished.
    const PlayPlan endless{plan.spans, 0};
    EXPECT_FALSE(playedLengthMs(endless, 1.0));
    const PlanPosition far = positionAt(endless, 1.0, 3000 * 100 + 2100);
    EXPECT_EQ(far.round, 100u);
    EXPECT_EQ(far.span, 1u);
    EXPECT_FALSE(far.finished);
}

class PlanPlayingTest : public ::testing::Test {
protected:
    void SetUp() override { forgetSaidFailures(); }
    bool playedThrough(RecordingPlayer& player) {
        return QTest::qWaitFor([&] { return player.state() == State::Loaded; }, 20000);
    }
    std::shared_ptr<SinkLog> log = std::make_shared<SinkLog>();
    // 40 blocks of 64 ms: 2.56 seconds.
    const std::vector<std::uint8_t> file = testing::speechObject(40);
    const QByteArray pcm = testing::decodedPcm(file);
    QByteArray samples(std::uint32_t fromMs, std::uint32_t toMs) const { return pcm.mid(16 * fromMs, 16 * (toMs - fromMs)); }
    static QByteArray silence(std::uint32_t ms) { return QByteArray(16 * static_cast<qsizetype>(ms), '\0'); }
};

TEST_F(PlanPlayingTest, TheSinkGetsEachSpanThenItsSilenceRoundAfterRound) {
    RecordingPlayer player(file, testing::testSinks(log));
    player.play({{{100, 400, 300}, {2000, 2100, 0}}, 2});
    EXPECT_EQ(player.state(), State::Playing);
    ASSERT_TRUE(playedThrough(player));
    const QByteArray round = samples(100, 400) + silence(300) + samples(2000, 2100);
    ASSERT_EQ(log->playings.size(), 1u);
    EXPECT_TRUE(log->playings[0] == round + round) << log->playings[0].size() << " bytes";
    // A span past the recording's end is cut at it.
    player.play({{{2500, 9000, 0}}, 1});
    ASSERT_TRUE(playedThrough(player));
    EXPECT_TRUE(log->playings[1] == samples(2500, 2560));
}

TEST_F(PlanPlayingTest, AtAnotherSpeedASpanLastsItsLengthOverTheSpeed) {
    for (const double speed : {0.5, 0.75, 1.25, 1.5}) {
        SCOPED_TRACE(speed);
        RecordingPlayer player(file, testing::testSinks(log));
        player.setSpeed(speed);
        player.play({{{0, 2000, 500}}, 1});
        ASSERT_TRUE(playedThrough(player));
        const QByteArray& got = log->playings.back();
        const double soundMs = (got.size() - silence(500).size()) / 16.0;
        EXPECT_NEAR(soundMs, 2000 / speed, 2000 / speed * 0.02);
        EXPECT_TRUE(got.endsWith(silence(500)));
    }
}

TEST_F(PlanPlayingTest, PauseHoldsTheSoundAndTheClockAndResumeGoesOn) {
    TestSink* sink = nullptr;
    RecordingPlayer player(file, testing::testSinks(log, recordingFormat(), TestSink::Pull::OnRequest, &sink));
    player.play({{{0, 2000, 0}}, 0});
    ASSERT_NE(sink, nullptr);
    sink->pull(3200);
    QTest::qWait(120);
    player.pause();
    EXPECT_EQ(player.state(), State::Paused);
    EXPECT_TRUE(sink->suspended());
    const std::uint32_t held = player.positionMs();
    EXPECT_GE(held, 100u);
    QTest::qWait(200);
    EXPECT_EQ(player.positionMs(), held);
    player.resume();
    EXPECT_EQ(player.state(), State::Playing);
    EXPECT_FALSE(sink->suspended());
    sink->pull(3200);
    EXPECT_TRUE(log->playings[0] == samples(0, 400));
    player.stop();
    EXPECT_EQ(player.state(), State::Loaded);
    EXPECT_EQ(player.positionMs(), 0u);
}

}  // namespace
}  // namespace kestrava::audio
