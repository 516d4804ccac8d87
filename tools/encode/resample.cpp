// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/encode/resample.h"

#include <string>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include "media/wma/encoder.h"

namespace kestrava::tools {

namespace {

// The zeroed buffer keeps the text a terminated string, whatever av_strerror writes into it.
std::string describeError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// swr_free nulls only this local copy of the pointer; the unique_ptr holding it is being destroyed
// anyway.
void Resampler::Free::operator()(SwrContext* context) const { swr_free(&context); }

// Both sides of the context are mono, because convert mixes the channels down before any sample
// reaches it. Only the rate and the sample format change: float in, signed 16-bit out.
Result<Resampler> Resampler::create(int inputRate, int channels) {
    AVChannelLayout mono{};
    av_channel_layout_default(&mono, 1);
    SwrContext* raw = nullptr;
    int status = swr_alloc_set_opts2(&raw, &mono, AV_SAMPLE_FMT_S16, media::kWmaSampleRate, &mono, AV_SAMPLE_FMT_FLT,
                                     inputRate, 0, nullptr);
    // The context is wrapped before the checks below, so it is freed on each failing return as
    // well.
    Resampler resampler(raw, channels);
    av_channel_layout_uninit(&mono);
    if (status < 0 || !raw) return reject("resampler-setup", 0, "the resampler cannot be set up: " + describeError(status));
    if ((status = swr_init(raw)) < 0)
        return reject("resampler-setup", 0, "the resampler cannot be set up: " + describeError(status));
    return resampler;
}

// Only whole frames are taken: 7 floats at 2 channels make 3 frames, and the last float is left
// out. A call with no whole frame appends nothing.
Result<void> Resampler::convert(std::span<const float> interleaved, std::vector<std::int16_t>& out) {
    const auto channels = static_cast<std::size_t>(channels_);
    const std::size_t frames = interleaved.size() / channels;
    if (frames == 0) return {};
    // With one channel the input is used as it stands, without a copy.
    std::span<const float> mono = interleaved.first(frames);
    if (channels > 1) {
        // Every channel counts alike, whatever its position.
        mixed_.resize(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            float sum = 0;
            for (std::size_t c = 0; c < channels; ++c) sum += interleaved[i * channels + c];
            // Taking the mean rather than the sum keeps full-scale input within full scale: 0.5
            // and -0.25 mix to 0.125.
            mixed_[i] = sum / static_cast<float>(channels);
        }
        mono = mixed_;
    }
    const auto* input = reinterpret_cast<const std::uint8_t*>(mono.data());
    return run(&input, static_cast<int>(frames), out);
}

Result<void> Resampler::flush(std::vector<std::int16_t>& out) { return run(nullptr, 0, out); }

// out first grows by the most that swr_get_out_samples says this call can produce, then shrinks to
// what swr_convert actually made. On failure it returns to its old size, so it never keeps
// unwritten samples. A null input with 0 frames drains what the filter holds.
Result<void> Resampler::run(const std::uint8_t** input, int frames, std::vector<std::int16_t>& out) {
    const int room = swr_get_out_samples(context_.get(), frames);
    if (room < 0) return reject("resampler-convert", 0, "the resampler failed: " + describeError(room));
    const std::size_t before = out.size();
    out.resize(before + static_cast<std::size_t>(room));
    auto* output = reinterpret_cast<std::uint8_t*>(out.data() + before);
    const int got = swr_convert(context_.get(), &output, room, input, frames);
    if (got < 0) {
        out.resize(before);
        return reject("resampler-convert", 0, "the resampler failed: " + describeError(got));
    }
    out.resize(before + static_cast<std::size_t>(got));
    return {};
}

void silenceLibraryLogging() { av_log_set_level(AV_LOG_QUIET); }

// The flush after the convert adds the samples still held in the filter. Without it the output
// would fall short of the input's length.
Result<std::vector<std::int16_t>> toMono8000(const PcmAudio& audio) {
    KESTRAVA_TRY(auto resampler, Resampler::create(audio.sampleRate, audio.channels));
    std::vector<std::int16_t> samples;
    KESTRAVA_CHECK(resampler.convert(audio.interleaved, samples));
    KESTRAVA_CHECK(resampler.flush(samples));
    return samples;
}

}  // namespace kestrava::tools
