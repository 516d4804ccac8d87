// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Chooses the time-stretching for slower and faster listening by measure, on
// the book's longest recording: libsonic (made for speech), FFmpeg's atempo
// filter (libavfilter) and Rubber Band (offline, both engines). For each, at
// 0.5, 0.75 and 1.25 times: the length of the result against the length the
// speed asks for, the voice's fundamental frequency against the original's
// (the median over voiced frames, by autocorrelation), and the work as a
// multiple of real time. Nothing is played; quality by ear is not measured.
//
//   kestrava_stretch_compare
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <rubberband/rubberband-c.h>
#include <sonic.h>
}

#include "media/sound_object.h"
#include "runtime/audio/decoded_recording.h"
#include "runtime/audio/tests/chapter_objects.h"

namespace {

using Samples = std::vector<std::int16_t>;
constexpr int kRate = 8000;

// Feeds the speech stretcher in blocks of 1024 samples and takes out what it has ready after each
// one, so its output buffer stays small; the flush at the end pushes out the samples it still
// holds.
Samples withSonic(const Samples& in, double speed) {
    sonicStream s = sonicCreateStream(kRate, 1);
    sonicSetSpeed(s, static_cast<float>(speed));
    Samples out;
    std::vector<short> piece(4096);
    auto drain = [&] {
        for (int n; (n = sonicReadShortFromStream(s, piece.data(), static_cast<int>(piece.size()))) > 0;)
            out.insert(out.end(), piece.begin(), piece.begin() + n);
    };
    for (std::size_t at = 0; at < in.size(); at += 1024) {
        const int n = static_cast<int>(std::min<std::size_t>(1024, in.size() - at));
        // The stream's writer takes a non-const pointer, so the input's constness is cast away;
        // the samples are only read.
        sonicWriteShortToStream(s, const_cast<short*>(in.data() + at), n);
        drain();
    }
    sonicFlushStream(s);
    drain();
    sonicDestroyStream(s);
    return out;
}

// Builds a three-filter graph (buffer source, atempo, buffer sink) for 8000 Hz mono 16-bit input;
// when any step of building it fails, the result is empty and its length shows as 0%.
Samples withAtempo(const Samples& in, double speed) {
    Samples out;
    AVFilterGraph* graph = avfilter_graph_alloc();
    AVFilterContext *source = nullptr, *tempo = nullptr, *sink = nullptr;
    char args[128];
    std::snprintf(args, sizeof args, "sample_rate=%d:sample_fmt=s16:channel_layout=mono:time_base=1/%d", kRate, kRate);
    char tempoArgs[32];
    // At speed 0.75 this gives "tempo=0.75"; atempo takes the speed directly, where a value above
    // 1 shortens the result.
    std::snprintf(tempoArgs, sizeof tempoArgs, "tempo=%g", speed);
    if (avfilter_graph_create_filter(&source, avfilter_get_by_name("abuffer"), "in", args, nullptr, graph) < 0 ||
        avfilter_graph_create_filter(&tempo, avfilter_get_by_name("atempo"), "tempo", tempoArgs, nullptr, graph) < 0 ||
        avfilter_graph_create_filter(&sink, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr, graph) < 0 ||
        avfilter_link(source, 0, tempo, 0) < 0 || avfilter_link(tempo, 0, sink, 0) < 0 ||
        avfilter_graph_config(graph, nullptr) < 0) {
        avfilter_graph_free(&graph);
        return out;
    }
    AVFrame* got = av_frame_alloc();
    auto drain = [&] {
        while (av_buffersink_get_frame(sink, got) >= 0) {
            // The sink may hand back frames as 16-bit integers or as floats; floats in -1..1 are
            // scaled by 32768 and clamped to the 16-bit range, as the Rubber Band output is.
            if (got->format == AV_SAMPLE_FMT_S16) {
                const auto* p = reinterpret_cast<const std::int16_t*>(got->data[0]);
                out.insert(out.end(), p, p + got->nb_samples);
            } else if (got->format == AV_SAMPLE_FMT_FLT) {
                const auto* p = reinterpret_cast<const float*>(got->data[0]);
                for (int i = 0; i < got->nb_samples; ++i)
                    out.push_back(static_cast<std::int16_t>(std::clamp(p[i] * 32768.f, -32768.f, 32767.f)));
            }
            av_frame_unref(got);
        }
    };
    for (std::size_t at = 0; at < in.size(); at += 1024) {
        const int n = static_cast<int>(std::min<std::size_t>(1024, in.size() - at));
        AVFrame* f = av_frame_alloc();
        f->format = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&f->ch_layout, 1);
        f->sample_rate = kRate;
        f->nb_samples = n;
        // The time base is one sample (1/8000 s), so the presentation time is the index of the
        // block's first sample.
        f->pts = static_cast<std::int64_t>(at);
        av_frame_get_buffer(f, 0);
        std::memcpy(f->data[0], in.data() + at, static_cast<std::size_t>(n) * 2);
        const bool taken = av_buffersrc_add_frame(source, f) >= 0;
        av_frame_free(&f);
        if (!taken) break;  // what was stretched so far is measured
        drain();
    }
    // Sending no frame marks the end of the input, which makes atempo give up the samples it was
    // still holding for its overlap.
    if (av_buffersrc_add_frame(source, nullptr) >= 0) drain();
    av_frame_free(&got);
    avfilter_graph_free(&graph);
    return out;
}

// Rubber Band takes a time ratio, not a speed: speed 0.5 becomes ratio 2.0, a result twice as
// long; the pitch scale stays 1.0. The samples go in as floats in -1..1.
Samples withRubberBand(const Samples& in, double speed, bool finer) {
    std::vector<float> f(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) f[i] = in[i] / 32768.f;
    RubberBandState s = rubberband_new(kRate, 1,
                                       RubberBandOptionProcessOffline | (finer ? RubberBandOptionEngineFiner : 0),
                                       1.0 / speed, 1.0);
    rubberband_set_expected_input_duration(s, static_cast<unsigned>(f.size()));
    const float* block[1];
    // In offline mode the whole input is studied before any is processed; the last block is
    // flagged as final when fewer than 1024 samples remain after its start.
    for (std::size_t at = 0; at < f.size(); at += 1024) {
        block[0] = f.data() + at;
        rubberband_study(s, block, static_cast<unsigned>(std::min<std::size_t>(1024, f.size() - at)),
                         at + 1024 >= f.size());
    }
    Samples out;
    std::vector<float> piece(8192);
    float* outBlock[1] = {piece.data()};
    auto drain = [&] {
        // Retrieves in pieces of at most 8192 samples until nothing is available, converting each
        // back to 16-bit with clamping.
        for (int n; (n = rubberband_available(s)) > 0;) {
            const unsigned got = rubberband_retrieve(s, outBlock, std::min<unsigned>(static_cast<unsigned>(n), 8192));
            for (unsigned i = 0; i < got; ++i)
                out.push_back(static_cast<std::int16_t>(std::clamp(piece[i] * 32768.f, -32768.f, 32767.f)));
        }
    };
    for (std::size_t at = 0; at < f.size(); at += 1024) {
        block[0] = f.data() + at;
        rubberband_process(s, block, static_cast<unsigned>(std::min<std::size_t>(1024, f.size() - at)),
                           at + 1024 >= f.size());
        drain();
    }
    // A last drain after the final block collects what the stretcher released once it knew the
    // input had ended.
    drain();
    rubberband_delete(s);
    return out;
}

// The median fundamental frequency over the voiced frames (40 ms, every 20 ms):
// frames loud enough whose normalised autocorrelation peaks above 0.6 between
// 70 and 400 Hz.
double medianF0(const Samples& x) {
    // At 8000 Hz the lags run from 20 samples (400 Hz) to 114 (about 70.2 Hz); a frame must have
    // 114 samples after it so that the lagged window stays inside the recording.
    constexpr int kFrame = 320, kHop = 160, kMinLag = kRate / 400, kMaxLag = kRate / 70;
    double loudest = 0;
    // A first pass finds the energy of the loudest frame, which sets the threshold for the second
    // pass.
    for (std::size_t at = 0; at + kFrame + kMaxLag < x.size(); at += kHop) {
        double e = 0;
        for (int i = 0; i < kFrame; ++i) e += double(x[at + i]) * x[at + i];
        loudest = std::max(loudest, e);
    }
    std::vector<double> f0;
    for (std::size_t at = 0; at + kFrame + kMaxLag < x.size(); at += kHop) {
        double e0 = 0;
        for (int i = 0; i < kFrame; ++i) e0 += double(x[at + i]) * x[at + i];
        // Frames with less than 5% of the loudest frame's energy (about 13 dB quieter) are taken
        // as unvoiced and skipped.
        if (e0 < loudest * 0.05) continue;
        double best = 0;
        int bestLag = 0;
        for (int lag = kMinLag; lag <= kMaxLag; ++lag) {
            double r = 0, e1 = 0;
            for (int i = 0; i < kFrame; ++i) {
                r += double(x[at + i]) * x[at + i + lag];
                e1 += double(x[at + i + lag]) * x[at + i + lag];
            }
            // Correlation divided by the geometric mean of the two windows' energies, so 1 means
            // the frame repeats exactly at this lag; the tiny addend keeps the division defined
            // for all-zero windows.
            const double n = r / std::sqrt(e0 * e1 + 1e-9);
            if (n > best) best = n, bestLag = lag;
        }
        // The best lag turns into a frequency: a peak at lag 80 means 8000 / 80 = 100 Hz.
        if (best > 0.6) f0.push_back(double(kRate) / bestLag);
    }
    if (f0.empty()) return 0;
    // Partial sort around the middle; with an even count this takes the upper of the two middle
    // values rather than their mean.
    std::nth_element(f0.begin(), f0.begin() + f0.size() / 2, f0.end());
    return f0[f0.size() / 2];
}

}  // namespace

int main() {
    using namespace kestrava;
    const Bytes file = audio::testing::longestChapterObject();
    auto object = media::openSoundObject(file);
    if (!object) {
        std::fprintf(stderr, "the book holds no recording\n");
        return 1;
    }
    // The whole recording is decoded first, 256 blocks per call, so every library stretches the
    // same samples and the decoding is not timed.
    audio::DecodedRecording decoded(object->recording);
    while (!decoded.complete())
        if (auto error = decoded.decodeMore(256)) {
            std::fprintf(stderr, "%s\n", error->c_str());
            return 1;
        }
    const Samples in(decoded.samples().begin(), decoded.samples().end());
    const double seconds = double(in.size()) / kRate;
    const double f0 = medianF0(in);
    std::printf("recording: %.1f s, median F0 %.1f Hz\n", seconds, f0);
    std::printf("%-22s %6s %10s %10s %12s\n", "library", "speed", "length", "F0 kept", "x real time");
    const struct {
        const char* name;
        std::function<Samples(const Samples&, double)> stretch;
    } libraries[] = {
        {"libsonic", withSonic},
        {"atempo (libavfilter)", withAtempo},
        {"Rubber Band (faster)", [](const Samples& s, double v) { return withRubberBand(s, v, false); }},
        {"Rubber Band (finer)", [](const Samples& s, double v) { return withRubberBand(s, v, true); }},
    };
    for (const auto& library : libraries)
        for (const double speed : {0.5, 0.75, 1.25}) {
            const auto start = std::chrono::steady_clock::now();
            const Samples out = library.stretch(in, speed);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The length asked for is the input's divided by the speed: at 0.75 the 143.552 s
            // recording should become about 191.4 s, so a result of exactly that length prints
            // 100%.
            const double lengthRatio = double(out.size()) / (in.size() / speed);
            // F0 kept compares the stretched voice's median pitch with the original's, and the
            // last column is seconds of recording per second of work.
            std::printf("%-22s %6.2f %9.2f%% %9.2f%% %12.0f\n", library.name, speed, 100 * lengthRatio,
                        100 * medianF0(out) / f0, seconds / took);
        }
    return 0;
}
