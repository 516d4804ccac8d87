// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The player on an in-process sink: what activation delivers, restarting,
// stopping when the player goes, and the failures that leave the control
// not playable.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "runtime/audio/failure_report.h"
#include "runtime/audio/recording_player.h"
#include "runtime/audio/tests/sound_objects.h"
#include "runtime/audio/tests/test_sink.h"

namespace kestrava::audio {
namespace {

using testing::SinkLog;
using testing::TestSink;
using State = RecordingPlayer::State;

// Runs the event loop while polling and returns false after 10 s, so a stuck player fails the
// assertion instead of hanging the run.
bool waitForState(const RecordingPlayer& player, State state) {
    return QTest::qWaitFor([&] { return player.state() == state; }, 10000);
}

class RecordingPlayerTest : public ::testing::Test {
protected:
    // Said failures are cleared before each test, so one test's reported failures cannot change
    // what another test sees on stderr.
    void SetUp() override { forgetSaidFailures(); }
    // Shared with every sink the factory makes, so counts and bytes stay readable after the sink
    // or player is destroyed.
    std::shared_ptr<SinkLog> log = std::make_shared<SinkLog>();
};

TEST_F(RecordingPlayerTest, ActivationDeliversTheWholeDecodedRecordingAndNothingElse) {
    // Long enough that most of it is decoded while the sink already plays.
    const auto file = testing::speechObject(300);
    RecordingPlayer player(file);
    player.setSinkFactory(testing::testSinks(log));
    QSignalSpy states(&player, &RecordingPlayer::stateChanged);
    EXPECT_EQ(player.state(), State::Loaded);

    // `activate` switches to Playing at once; decoding and playing then go on in the event loop
    // until the state returns to Loaded.
    player.activate();
    EXPECT_EQ(player.state(), State::Playing);
    ASSERT_TRUE(waitForState(player, State::Loaded));

    ASSERT_EQ(log->starts, 1);
    const QByteArray expected = testing::decodedPcm(file);
    // 300 blocks × 512 samples × 2 bytes = 307200 bytes, which is 8 samples per millisecond for 64
    // ms per block.
    ASSERT_EQ(expected.size(), 2 * 8 * 300 * 64);
    EXPECT_TRUE(log->playings[0] == expected) << log->playings[0].size() << " bytes played";
    // Exactly two state changes, Playing then Loaded, with nothing in between.
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states[0][0].value<State>(), State::Playing);
    EXPECT_EQ(states[1][0].value<State>(), State::Loaded);

    // The decoded samples are kept: playing again gives the same bytes.
    player.activate();
    ASSERT_TRUE(waitForState(player, State::Loaded));
    // The second activation starts the sink again and plays the kept samples.
    ASSERT_EQ(log->starts, 2);
    EXPECT_TRUE(log->playings[1] == expected);
}

TEST_F(RecordingPlayerTest, ReadiedAheadItOpensItsSinkQuietlyAndDecodesWithoutPlaying) {
    const auto file = testing::speechObject(300);
    {
        RecordingPlayer player(file);
        int sinksOpened = 0;
        // This factory always fails and counts its calls, to show how `prepare` treats a missing
        // device.
        player.setSinkFactory([&](Failure& whyNot) -> std::unique_ptr<AudioSink> {
            ++sinksOpened;
            whyNot = "no audio output device";
            return nullptr;
        });
        ::testing::internal::CaptureStderr();
        // `prepare` asks for a sink once and reports nothing. The state stays Loaded rather than
        // NotPlayable, because the failure is said only when the reader plays.
        player.prepare();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "said only when the reader plays";
        EXPECT_EQ(player.state(), State::Loaded);
        EXPECT_EQ(sinksOpened, 1);
    }
    RecordingPlayer player(file);
    TestSink* sink = nullptr;
    // An EveryTurn sink pulls `kPiece` bytes on each turn of the event loop once it is started.
    player.setSinkFactory(testing::testSinks(log, recordingFormat(), TestSink::Pull::EveryTurn, &sink));
    player.prepare();
    EXPECT_NE(sink, nullptr) << "the sink is opened ahead";
    // Decoded in steps on the event loop; no playing comes of it.
    QTest::qWait(200);
    // 200 ms of event loop after `prepare` must not start the sink.
    EXPECT_EQ(log->starts, 0);
    // The last second plays at once, its samples the recording's own.
    const std::uint32_t lengthMs = player.playingTimeMs();
    // One span over the last 1000 ms, with no silence, played once.
    player.play({{{lengthMs - 1000, lengthMs, 0}}, 1});
    EXPECT_EQ(player.state(), State::Playing);
    ASSERT_TRUE(waitForState(player, State::Loaded));
    // At 16 bytes per millisecond, the last second is the final 16000 bytes of the decoded PCM.
    EXPECT_TRUE(log->playings[0] == testing::decodedPcm(file).right(16 * 1000));
}

TEST_F(RecordingPlayerTest, SecondActivationWhilePlayingStartsAgainFromTheStart) {
    const auto file = testing::speechObject(40);
    TestSink* sink = nullptr;
    RecordingPlayer player(file);
    player.setSinkFactory(testing::testSinks(log, recordingFormat(), TestSink::Pull::OnRequest, &sink));

    player.activate();
    ASSERT_NE(sink, nullptr);
    // An OnRequest sink reads only when told, so exactly 3000 bytes are taken before the restart.
    sink->pull(3000);
    player.activate();
    EXPECT_EQ(player.state(), State::Playing);
    // The first playing must be stopped before the second begins, or both would feed the same log
    // entry.
    EXPECT_GE(log->stops, 1);  // the first playing was stopped before the second began
    while (player.state() == State::Playing) sink->pull(TestSink::kPiece), QCoreApplication::processEvents();

    ASSERT_EQ(log->playings.size(), 2u);
    EXPECT_EQ(log->playings[0].size(), 3000);
    // The restarted playing begins at the recording's start and runs to its end.
    EXPECT_TRUE(log->playings[1] == testing::decodedPcm(file));
}

TEST_F(RecordingPlayerTest, StoppingOrDestroyingThePlayerSilencesItAtOnce) {
    const auto file = testing::speechObject(40);
    TestSink* sink = nullptr;
    auto player = std::make_unique<RecordingPlayer>(file);
    player->setSinkFactory(testing::testSinks(log, recordingFormat(), TestSink::Pull::OnRequest, &sink));

    player->activate();
    sink->pull(1000);
    // Stopping returns to Loaded and deactivates the sink; the later pull finds no source and adds
    // nothing.
    player->stop();
    EXPECT_EQ(player->state(), State::Loaded);
    EXPECT_FALSE(log->active);
    sink->pull(1000);
    EXPECT_EQ(log->playings[0].size(), 1000);  // nothing after the stop

    player->activate();
    sink->pull(1000);
    ASSERT_TRUE(log->active);
    // Destroying the player destroys its sink straight away; the log shows it was destroyed after
    // only the 1000 bytes already pulled.
    player.reset();
    EXPECT_TRUE(log->destroyed);
    EXPECT_EQ(log->playings[1].size(), 1000);
}

TEST_F(RecordingPlayerTest, ConvertsToTheFormatTheSinkDemands) {
    const auto file = testing::speechObject(20);
    QAudioFormat stereoFloat;
    stereoFloat.setSampleRate(48000);
    stereoFloat.setChannelCount(2);
    stereoFloat.setSampleFormat(QAudioFormat::Float);
    RecordingPlayer player(file);
    player.setSinkFactory(testing::testSinks(log, stereoFloat));

    player.activate();
    ASSERT_TRUE(waitForState(player, State::Loaded));
    // Six output frames per recorded sample (give or take the resampler's
    // edge), two channels of 4 bytes each.
    const qsizetype frames = log->playings[0].size() / 8;
    // 48000 / 8000 gives 6 output frames per sample, so 20 × 512 × 6 = 61440 frames. Each frame is
    // 8 bytes (two channels of 4-byte floats), and ±64 frames is allowed for the resampler's
    // edges.
    EXPECT_NEAR(static_cast<double>(frames), 6.0 * 20 * 512, 64);
}

TEST_F(RecordingPlayerTest, FailuresLeaveItNotPlayableAndAreSaidOnce) {
    auto brokenBlocks = media::encodeWma2(media::testing::speechLike(40 * 512));
    // The damage starts at byte 1920, so the first blocks decode and the failure comes while the
    // recording is already playing.
    std::fill(brokenBlocks.begin() + 30 * 64, brokenBlocks.begin() + 31 * 64, 0xFF);  // past the first decoded blocks
    auto damagedFile = testing::speechObject(4);
    // Flipping the first byte removes the compound file signature.
    damagedFile[0] ^= 0xFF;  // no compound file signature

    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        bool deviceMissing;
        const char* said;
    } cases[] = {
        {"no audio device", testing::speechObject(4), true, "no audio output device"},
        {"not a sound object", damagedFile, false, "the sound object cannot be opened"},
        {"undecodable block", testing::soundObjectFrom(brokenBlocks), false, "the recording cannot be decoded"},
    };
    const RecordingPlayer::SinkFactory noDevice = [](Failure& whyNot) -> std::unique_ptr<AudioSink> {
        whyNot = "no audio output device";
        return nullptr;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forgetSaidFailures();
        auto sinkLog = std::make_shared<SinkLog>();
        // Each case gets a fresh log. In the no-device case this log never sees a start, so
        // `active` stays false.
        const auto sinks = c.deviceMissing ? noDevice : testing::testSinks(sinkLog);
        ::testing::internal::CaptureStderr();
        // Two loads of the same window, each activated twice.
        for (int load = 0; load < 2; ++load) {
            RecordingPlayer player(c.file);
            player.setSinkFactory(sinks);
            player.activate();
            // The failure arrives asynchronously. A second activation afterwards stays NotPlayable
            // at once, without trying again.
            EXPECT_TRUE(waitForState(player, State::NotPlayable));
            player.activate();
            EXPECT_EQ(player.state(), State::NotPlayable);
            EXPECT_FALSE(sinkLog->active);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Four activations over two players must produce exactly one line on stderr, because a
        // failure is said only once.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // The message reads "<application name>: cannot play the recording: <reason>".
        EXPECT_NE(said.find(QCoreApplication::applicationName().toStdString() + ": cannot play the recording: " + c.said),
                  std::string::npos)
            << said;
    }
}

TEST_F(RecordingPlayerTest, ASinkThatBreaksOffLeavesItNotPlayable) {
    TestSink* sink = nullptr;
    RecordingPlayer player(testing::speechObject(8));
    player.setSinkFactory(testing::testSinks(log, recordingFormat(), TestSink::Pull::OnRequest, &sink));
    player.activate();
    ::testing::internal::CaptureStderr();
    // After the sink fails, the player is NotPlayable as soon as the signal returns, with no
    // event-loop turn needed, and the reason has been written to stderr.
    sink->breakOff("the audio output stopped taking data");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(player.state(), State::NotPlayable);
    EXPECT_NE(said.find("the audio output stopped taking data"), std::string::npos);
}

}  // namespace
}  // namespace kestrava::audio
