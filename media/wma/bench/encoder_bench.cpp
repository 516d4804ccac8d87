// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Encoding speed on one core, as a multiple of real time (counter
// "realtime_x"; the goal is at least 200).
#include <benchmark/benchmark.h>

#include "media/wma/encoder.h"
#include "media/wma/testing/test_signals.h"

namespace {

void encodeSpeechLike(benchmark::State& state) {
    const auto pcm = kestrava::media::testing::speechLike(30 * 8000);
    for (auto _ : state) {
        auto blocks = kestrava::media::encodeWma2(pcm);
        benchmark::DoNotOptimize(blocks.data());
    }
    const double audioSeconds = static_cast<double>(pcm.size()) / 8000.0 * static_cast<double>(state.iterations());
    state.counters["realtime_x"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(encodeSpeechLike)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
