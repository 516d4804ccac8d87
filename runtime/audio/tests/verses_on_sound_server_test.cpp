// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Memorising as the ear meets it: a verse's plan played through the audio
// module onto a real sound server's null sink, and what the sink sent out
// recorded from its monitor. The sound comes out in bursts of speech, found
// by their energy: one per playing of the verse, each as long as the verse's
// stated span (stretched by the speed), with the pause to recite back as
// silence between them, and the voice's pitch kept when slowed down.
//
// The verse is the shortest of the book, in its longest recording.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <QProcess>
#include <QTest>

#include "content/follow_along.h"
#include "runtime/audio/audio_module.h"
#include "runtime/audio/listening_player.h"
#include "runtime/audio/tests/chapter_objects.h"
#include "runtime/audio/tests/sound_server.h"
#include "screens/verse_plan.h"

namespace kestrava::audio {
namespace {

constexpr int kRate = 16000;      // of the recording made from the sink's monitor
constexpr int kFrameMs = 10;      // energy is measured per frame
// Within a verse, the pause between its two halves stays under this; the
// pauses to recite back in these cases are longer.
constexpr double kLongestGapInAVerseMs = 4000;

struct Burst {
    double startMs = 0, endMs = 0;
    double lengthMs() const { return endMs - startMs; }
};

double rms(std::span<const std::int16_t> s) {
    double sum = 0;
    for (std::int16_t x : s) sum += double(x) * x;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

// The bursts of sound in `samples`: frames louder than a fiftieth of the
// loudest, runs of them joined across gaps shorter than a verse's pauses.
std::vector<Burst> burstsOf(std::span<const std::int16_t> samples) {
    const std::size_t frame = kRate * kFrameMs / 1000;
    std::vector<double> energy;
    for (std::size_t at = 0; at + frame <= samples.size(); at += frame) energy.push_back(rms(samples.subspan(at, frame)));
    if (energy.empty()) return {};
    const double threshold = std::max(30.0, *std::max_element(energy.begin(), energy.end()) / 50);
    std::vector<Burst> bursts;
    for (std::size_t i = 0; i < energy.size(); ++i) {
        if (energy[i] < threshold) continue;
        const double at = double(i * kFrameMs);
        if (!bursts.empty() && at - bursts.back().endMs < kLongestGapInAVerseMs) bursts.back().endMs = at + kFrameMs;
        else bursts.push_back({at, at + kFrameMs});
    }
    // A click is no speech.
    std::erase_if(bursts, [](const Burst& b) { return b.lengthMs() < 50; });
    return bursts;
}

// The voice's fundamental frequency over `samples`: the median, over its
// clearly voiced 40 ms frames, of the lag at which the frame best matches
// itself (60 to 400 Hz).
double fundamentalHz(std::span<const std::int16_t> samples) {
    const std::size_t frame = kRate * 40 / 1000, hop = frame / 2;
    const std::size_t shortest = kRate / 400, longest = kRate / 60;
    std::vector<double> found;
    for (std::size_t at = 0; at + frame + longest <= samples.size(); at += hop) {
        const auto x = samples.subspan(at, frame + longest);
        if (rms(x.first(frame)) < 300) continue;
        std::vector<double> r(longest + 2, 0.0);
        for (std::size_t lag = shortest - 1; lag <= longest + 1; ++lag) {
            double xy = 0, xx = 0, yy = 0;
            for (std::size_t i = 0; i < frame; ++i) {
                xy += double(x[i]) * x[i + lag];
                xx += double(x[i]) * x[i];
                yy += double(x[i + lag]) * x[i + lag];
            }
            r[lag] = xy / std::sqrt(xx * yy + 1);
        }
        std::size_t best = shortest;
        for (std::size_t lag = shortest; lag <= longest; ++lag)
            if (r[lag] > r[best]) best = lag;
        if (r[best] < 0.8) continue;  // not clearly voiced
        // Between samples, on the parabola through the peak and its neighbours.
        const double a = r[best - 1], b = r[best], c = r[best + 1];
        const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
        found.push_back(kRate / (double(best) + shift));
    }
    if (found.empty()) return 0;
    std::nth_element(found.begin(), found.begin() + std::ptrdiff_t(found.size() / 2), found.end());
    return found[found.size() / 2];
}

// Records what the private sound server's null sink plays, as 16-bit mono.
class SinkRecording {
public:
    SinkRecording() {
        parec_.start("parec", {"--device=silence.monitor", "--format=s16le", "--channels=1",
                               "--rate=" + QString::number(kRate), "--raw", "--latency-msec=20"});
    }
    bool started() { return parec_.waitForStarted(5000); }
    std::vector<std::int16_t> stop() {
        parec_.terminate();
        parec_.waitForFinished(5000);
        const QByteArray bytes = parec_.readAllStandardOutput();
        std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        return samples;
    }

private:
    QProcess parec_;
};

TEST(VersesOnASoundServer, EachPlayingIsABurstAsLongAsTheVerseWithItsPauseAndItsPitchKeptWhenSlower) {
    if (!testing::soundServer().running()) GTEST_SKIP() << testing::soundServer().why().toStdString();
    std::span<const media::VerseTiming> verses;
    for (const media::ChapterTimings& c : content::followAlong())
        if (c.window == "frmOptions5") verses = c.verses;
    ASSERT_GE(verses.size(), 4u);
    const screens::VerseRange verse{3, 3};  // its shortest
    const double spanMs = verses[3].endMs - verses[3].startMs;
    const Bytes file = testing::chapterObject("frmOptions5");
    ASSERT_FALSE(file.empty());

    const struct {
        const char* what;
        std::size_t repeat, pause, speed;  // indices into the settings' lists
        std::size_t bursts;
    } cases[] = {
        {"one verse", 0, 0, screens::kNormalSpeed, 1},
        {"repeat 3, a pause as long as the verse", 1, 1, screens::kNormalSpeed, 3},
        {"at 0.75", 0, 0, 1, 1},
    };
    std::optional<double> normalPitch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screens::MemorisationSettings settings;
        settings.repeat = c.repeat;
        settings.pause = c.pause;
        settings.speed = c.speed;
        ListeningPlayer player(file);
        player.setPlaybackFactory(playbackFromModule({KESTRAVA_AUDIO_MODULE_BUILD_DIR}));
        player.setSpeed(settings.speedFactor());

        SinkRecording recording;
        ASSERT_TRUE(recording.started());
        QTest::qWait(300);  // the recording stream is connected
        const PlayPlan plan = screens::planForRange(verses, verse, settings);
        player.play(plan);
        ASSERT_EQ(player.state(), PlaybackState::Playing) << player.failure().said.toStdString();
        const auto playedMs = playedLengthMs(plan, settings.speedFactor());
        ASSERT_TRUE(playedMs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.state() != PlaybackState::Playing; }, int(*playedMs) + 5000));
        QTest::qWait(400);  // what the server still held
        const std::vector<std::int16_t> samples = recording.stop();
        ASSERT_GT(samples.size(), std::size_t(kRate)) << "nothing was recorded";

        const std::vector<Burst> bursts = burstsOf(samples);
        ASSERT_EQ(bursts.size(), c.bursts);
        const double expected = spanMs / settings.speedFactor();
        for (const Burst& b : bursts) {
            std::printf("[ figures  ] %s: a burst of %.0f ms for a span of %.0f ms at %.2f\n", c.what, b.lengthMs(),
                        spanMs, settings.speedFactor());
            if (settings.speedFactor() == 1.0) EXPECT_NEAR(b.lengthMs(), expected, 150);
            else EXPECT_NEAR(b.lengthMs(), expected, expected * 0.03);
        }
        for (std::size_t i = 1; i < bursts.size(); ++i) {
            const double silence = bursts[i].startMs - bursts[i - 1].endMs;
            std::printf("[ figures  ] %s: silence of %.0f ms\n", c.what, silence);
            EXPECT_NEAR(silence, spanMs * settings.pauseLength(), 150);
        }

        const Burst& first = bursts.front();
        const double pitch = fundamentalHz(std::span(samples).subspan(std::size_t(first.startMs * kRate / 1000),
                                                                      std::size_t(first.lengthMs() * kRate / 1000)));
        std::printf("[ figures  ] %s: fundamental %.1f Hz\n", c.what, pitch);
        ASSERT_GT(pitch, 0);
        if (!normalPitch) normalPitch = pitch;
        EXPECT_NEAR(pitch, *normalPitch, *normalPitch * 0.03);
    }
}

}  // namespace
}  // namespace kestrava::audio
