// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the fifteen window description streams (about 1 MB, one 225 KB
// picture among them) as the program reads them, into a reused Stream that
// keeps every record's decoded values, against copying the same bytes once.
// Reading steps over large values by their lengths, so it touches a small
// part of the bytes that a copy must move.
//
// Two settings: "cold" walks round-robin through enough copies of the streams
// that they are not in the processor's caches when read, as when a window is
// loaded from the program image; "hot" reads one copy over and over. Each
// benchmark runs several times and the fastest run counts, which keeps the
// figures steady on a busy machine. After the table the CPU time of one pass
// over all fifteen streams is printed for each, with the ratio of reading to
// copying.
//
// A figure that machine load does not move at all is the number of
// instructions one pass takes, counted by callgrind:
//   valgrind --tool=callgrind --toggle-collect='*readCopy*' bench_forms --benchmark_filter=^readHot/
// divided by the number of passes (readStream calls / 15).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "forms/stream.h"
#include "forms/testing/sample_trees.h"
#include "forms/writer.h"

namespace {

using namespace kestrava::forms;

constexpr std::size_t kColdCopies = 96;  // about 96 MB, beyond any last-level cache
constexpr int kRepetitions = 12;
constexpr double kMinSecondsPerRun = 0.2;

struct Catalogue {
    std::vector<std::vector<std::uint8_t>> streams;  // kColdCopies x fifteen streams
    std::size_t bytesPerCopy = 0;
    std::size_t copies = 0;

    Catalogue() {
        const auto trees = testing::catalogueTrees();
        for (std::size_t c = 0; c < kColdCopies; ++c) {
            for (const auto& tree : trees) streams.push_back(tree.write());
        }
        for (std::size_t i = 0; i < trees.size(); ++i) bytesPerCopy += streams[i].size();
        copies = kColdCopies;
    }
    std::span<const std::vector<std::uint8_t>> copy(std::size_t c) const {
        const std::size_t perCopy = streams.size() / copies;
        return std::span(streams).subspan(c * perCopy, perCopy);
    }
};

const Catalogue& catalogue() {
    static const Catalogue c;
    return c;
}

// Every stream of one copy read as the window builder reads it: the record
// tree and every record's values in one pass. The Stream is reused from one
// read to the next, as a loader reading one window after another would.
void readCopy(benchmark::State& state, std::span<const std::vector<std::uint8_t>> streams, Stream& stream) {
    for (const auto& bytes : streams) {
        const auto read = readStream(bytes, stream);
        if (!read) {
            state.SkipWithError(read.rejection().describe().c_str());
            return;
        }
        benchmark::DoNotOptimize(stream.root);
    }
}

void copyCopy(std::span<const std::vector<std::uint8_t>> streams, std::vector<std::uint8_t>& target) {
    std::uint8_t* out = target.data();
    for (const auto& bytes : streams) {
        std::memcpy(out, bytes.data(), bytes.size());
        out += bytes.size();
    }
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
}

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void settings(benchmark::internal::Benchmark* b) {
    b->Repetitions(kRepetitions)->MinTime(kMinSecondsPerRun)->DisplayAggregatesOnly(true);
    b->ComputeStatistics("min", fastest);
}

void readCold(benchmark::State& state) {
    const Catalogue& c = catalogue();
    std::size_t next = 0;
    Stream stream;
    for (auto _ : state) {
        readCopy(state, c.copy(next), stream);
        next = (next + 1) % c.copies;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytesPerCopy));
}
BENCHMARK(readCold)->Apply(settings);

void copyCold(benchmark::State& state) {
    const Catalogue& c = catalogue();
    std::vector<std::uint8_t> target(c.bytesPerCopy);
    std::size_t next = 0;
    for (auto _ : state) {
        copyCopy(c.copy(next), target);
        next = (next + 1) % c.copies;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytesPerCopy));
}
BENCHMARK(copyCold)->Apply(settings);

void readHot(benchmark::State& state) {
    const Catalogue& c = catalogue();
    Stream stream;
    for (auto _ : state) readCopy(state, c.copy(0), stream);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytesPerCopy));
}
BENCHMARK(readHot)->Apply(settings);

void copyHot(benchmark::State& state) {
    const Catalogue& c = catalogue();
    std::vector<std::uint8_t> target(c.bytesPerCopy);
    for (auto _ : state) copyCopy(c.copy(0), target);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytesPerCopy));
}
BENCHMARK(copyHot)->Apply(settings);

// The same fifteen windows with every picture, text and sound object cut to a
// few bytes: if reading steps over values by their lengths, this takes as long
// as reading the full streams.
void readHotSmallValues(benchmark::State& state) {
    static const auto streams = [] {
        const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xD9};
        const std::uint8_t icon[] = {0x00, 0x00, 0x01, 0x00};
        testing::Form1Options form1;
        form1.picture = jpeg;
        form1.icon = icon;
        std::vector<std::vector<std::uint8_t>> out;
        out.push_back(testing::form1Tree(form1).write());
        for (int i = 0; i < 14; ++i) {
            testing::ChapterOptions o;
            o.coreTextSize = o.commentarySize = 4;
            o.soundObjectSize = 8;
            out.push_back(i == 12 ? testing::options12Tree(o).write()
                          : i == 13 ? testing::options13Tree(o).write()
                                    : testing::chapterTree(o).write());
        }
        return out;
    }();
    Stream stream;
    for (auto _ : state) readCopy(state, streams, stream);
}
BENCHMARK(readHotSmallValues)->Apply(settings);

// Keeps the fastest run's CPU time per iteration of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min" && !run.error_occurred) {
                cpuSeconds[run.run_name.function_name] = run.GetAdjustedCPUTime() * 1e-9;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpuSeconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& t = reporter.cpuSeconds;
    const auto micros = [&](const std::string& name) {
        const auto it = t.find(name);
        return it == t.end() ? -1.0 : it->second * 1e6;
    };
    std::printf("\n%zu bytes in %zu streams, one pass over all of them, fastest of %d runs (CPU time):\n",
                catalogue().bytesPerCopy, catalogue().copy(0).size(), kRepetitions);
    for (const char* setting : {"Cold", "Hot"}) {
        const double read = micros(std::string("read") + setting);
        const double copy = micros(std::string("copy") + setting);
        if (read < 0 || copy <= 0) continue;
        std::printf("%-4s  read and decode %8.2f us  copy once %8.2f us  ratio %.3f (target at most 0.2)\n", setting,
                    read, copy, read / copy);
    }
    const double hot = micros("readHot");
    const double small = micros("readHotSmallValues");
    if (hot > 0 && small > 0) {
        std::printf("full values / values cut to a few bytes = %.2f (1.0: large values are stepped over)\n",
                    hot / small);
    }
    return 0;
}
