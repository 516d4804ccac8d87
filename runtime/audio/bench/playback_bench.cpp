// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playback timings on an in-process sink: from activation to the first
// buffer the sink takes (goal: at most 30 ms), on a fresh load and with the
// recording already decoded; and decoding a whole recording the way playback
// does it, as a multiple of real time (counter "realtime_x"; goal: at least
// 1000). The recording is the longest chapter's (frmOptions5, 143.552
// seconds), taken from the built book.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include <QCoreApplication>
#include <QIODevice>

#include "media/sound_object.h"
#include "runtime/audio/audio_sink.h"
#include "runtime/audio/decoded_recording.h"
#include "runtime/audio/recording_player.h"
#include "runtime/audio/tests/chapter_objects.h"

namespace {

using namespace kestrava;
using Clock = std::chrono::steady_clock;

// The compound file in the longest chapter's listening control, found once.
Bytes longestChapterObject() {
    static const Bytes file = audio::testing::longestChapterObject();
    return file;
}

// Takes one device period's worth (20 ms of 16-bit samples at 48 kHz
// stereo is 3840 bytes; the recording's own format needs far less) as soon
// as it is started, and notes when it got it.
class FirstBufferSink : public audio::AudioSink {
public:
    explicit FirstBufferSink(std::optional<Clock::time_point>& got) : got_(got) {}
    QAudioFormat format() const override { return audio::recordingFormat(); }
    void start(QIODevice* source) override {
        char buffer[3840];
        if (source->read(buffer, sizeof buffer) > 0) got_ = Clock::now();
    }
    void stop() override {}

private:
    std::optional<Clock::time_point>& got_;
};

void runActivation(benchmark::State& state, bool decodedBefore) {
    const Bytes file = longestChapterObject();
    std::optional<Clock::time_point> got;
    for (auto _ : state) {
        state.PauseTiming();
        audio::RecordingPlayer player(file);  // the window's load
        player.setSinkFactory([&](audio::Failure&) { return std::make_unique<FirstBufferSink>(got); });
        if (decodedBefore) {
            // An earlier activation of this load, left to decode everything
            // (64 blocks per turn of the event loop).
            player.activate();
            player.stop();
            for (int turn = 0; turn < 2000; ++turn) QCoreApplication::processEvents();
        }
        got.reset();
        state.ResumeTiming();
        const auto start = Clock::now();
        player.activate();
        if (!got) {
            state.SkipWithError("the sink got no buffer");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*got - start).count());
    }
}

void activationToFirstBuffer(benchmark::State& state) { runActivation(state, false); }
BENCHMARK(activationToFirstBuffer)->Unit(benchmark::kMicrosecond)->UseManualTime();

void activationToFirstBufferAgain(benchmark::State& state) { runActivation(state, true); }
BENCHMARK(activationToFirstBufferAgain)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(30);

void decodeWholeRecording(benchmark::State& state) {
    auto object = media::openSoundObject(longestChapterObject());
    if (object->recording.sampleCount != 1148416) state.SkipWithError("not the longest chapter's recording");
    for (auto _ : state) {
        audio::DecodedRecording decoded(object->recording);
        while (!decoded.complete())
            if (decoded.decodeMore(64)) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(decoded.samples().data());
    }
    const double audioSeconds = object->recording.sampleCount / 8000.0 * static_cast<double>(state.iterations());
    state.counters["realtime_x"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(decodeWholeRecording)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the player's decoding steps run on its event loop
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
