#include "tools/encode/resample.h"

#include <memory>
#include <string>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace kestrava::tools {

namespace {

constexpr int kOutputRate = 8000;

struct ResamplerDeleter {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

std::string describeError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

Result<std::vector<std::int16_t>> toMono8000(const PcmAudio& audio) {
    AVChannelLayout in{}, out{};
    av_channel_layout_default(&in, audio.channels);
    av_channel_layout_default(&out, 1);
    SwrContext* raw = nullptr;
    int status = swr_alloc_set_opts2(&raw, &out, AV_SAMPLE_FMT_S16, kOutputRate, &in, AV_SAMPLE_FMT_FLT,
                                     audio.sampleRate, 0, nullptr);
    std::unique_ptr<SwrContext, ResamplerDeleter> resampler(raw);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (status < 0 || !resampler) return reject("resampler-setup", 0, describeError(status));
    if ((status = swr_init(resampler.get())) < 0) return reject("resampler-setup", 0, describeError(status));

    const auto frames = static_cast<std::int64_t>(audio.frames());
    const std::int64_t expected = av_rescale_rnd(frames, kOutputRate, audio.sampleRate, AV_ROUND_UP) + 256;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(expected));
    const auto* input = reinterpret_cast<const std::uint8_t*>(audio.interleaved.data());
    auto* output = reinterpret_cast<std::uint8_t*>(samples.data());
    const int got = swr_convert(resampler.get(), &output, static_cast<int>(expected), &input, static_cast<int>(frames));
    if (got < 0) return reject("resampler-convert", 0, describeError(got));
    // Drain what the filter still holds.
    output = reinterpret_cast<std::uint8_t*>(samples.data() + got);
    const int tail = swr_convert(resampler.get(), &output, static_cast<int>(expected - got), nullptr, 0);
    if (tail < 0) return reject("resampler-flush", 0, describeError(tail));
    samples.resize(static_cast<std::size_t>(got + tail));
    return samples;
}

}  // namespace kestrava::tools
