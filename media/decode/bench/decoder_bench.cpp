// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoding speed as a multiple of real time (counter "realtime_x"; the goal
// is at least 1000), and the time from opening a recording to its first
// buffer of samples (the goal for playback is at most 30 ms).
#include <benchmark/benchmark.h>

#include "media/decode/recording_decoder.h"
#include "media/recording.h"
#include "media/wma/encoder.h"
#include "media/wma/testing/test_signals.h"

namespace {

using namespace kestrava::media;

struct Stored {
    std::vector<std::uint8_t> riff;
    Recording recording;
    explicit Stored(std::size_t seconds)
        : riff(writeRecording(encodeWma2(testing::speechLike(seconds * 8000)))), recording(*parseRecording(riff)) {}
};

void decodeWholeRecording(benchmark::State& state) {
    const Stored stored(60);
    for (auto _ : state) {
        auto samples = decodeRecording(stored.recording);
        benchmark::DoNotOptimize(samples->data());
    }
    const double audioSeconds = stored.recording.sampleCount / 8000.0 * static_cast<double>(state.iterations());
    state.counters["realtime_x"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(decodeWholeRecording)->Unit(benchmark::kMillisecond)->UseRealTime();

// Open the decoder and get the first 8 blocks (about half a second of sound).
void firstBuffer(benchmark::State& state) {
    const Stored stored(144);
    for (auto _ : state) {
        auto decoder = RecordingDecoder::open(stored.recording.format, stored.recording.data);
        std::vector<std::int16_t> samples;
        auto got = decoder->decodeBlocks(8, samples);
        benchmark::DoNotOptimize(samples.data());
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(firstBuffer)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
