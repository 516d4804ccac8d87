// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/pcm_converter.h"

#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace kestrava::audio {

namespace {

// Qt's sample formats map to libav's packed (non-planar) formats. Any other format gives NONE,
// which create rejects.
AVSampleFormat toAv(QAudioFormat::SampleFormat format) {
    switch (format) {
        case QAudioFormat::UInt8: return AV_SAMPLE_FMT_U8;
        case QAudioFormat::Int16: return AV_SAMPLE_FMT_S16;
        case QAudioFormat::Int32: return AV_SAMPLE_FMT_S32;
        case QAudioFormat::Float: return AV_SAMPLE_FMT_FLT;
        default: return AV_SAMPLE_FMT_NONE;
    }
}

// swr_free takes the address of a pointer. The deleter passes its own copy, so the unique_ptr's
// pointer is left alone.
struct SwrFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

}  // namespace

// The defaults match the recordings' own format. create overwrites every field except mono.
struct PcmConverter::State {
    std::unique_ptr<SwrContext, SwrFree> swr;
    int channels = 1;
    int rate = 8000;
    int bytesPerSample = 2;
    std::vector<std::uint8_t> mono;  // one channel at the target rate and sample format
};

PcmConverter::PcmConverter(std::unique_ptr<State> state) : state_(std::move(state)) {}
PcmConverter::~PcmConverter() = default;

std::unique_ptr<PcmConverter> PcmConverter::create(const QAudioFormat& target, Failure& whyNot) {
    const AVSampleFormat sampleFormat = toAv(target.sampleFormat());
    // A zero or negative channel count or rate, or a sample format with no libav match, is refused
    // before the resampler is touched.
    if (sampleFormat == AV_SAMPLE_FMT_NONE || target.channelCount() < 1 || target.sampleRate() < 1) {
        whyNot = Failure(QT_TRANSLATE_NOOP("RecordingFailure", "the audio output's format cannot be produced"), {},
                         QStringLiteral("%1 Hz, %2 channels").arg(target.sampleRate()).arg(target.channelCount()));
        return nullptr;
    }
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* raw = nullptr;
    // The resampler turns mono 16-bit at 8000 Hz into mono at the target rate and sample format.
    // run copies the result to each channel afterwards.
    if (swr_alloc_set_opts2(&raw, &mono, sampleFormat, target.sampleRate(), &mono, AV_SAMPLE_FMT_S16, 8000, 0,
                            nullptr) < 0 ||
        swr_init(raw) < 0) {
        // On either failure, this frees whatever context the first call allocated.
        swr_free(&raw);
        whyNot = Failure(QT_TRANSLATE_NOOP("RecordingFailure", "the resampler could not be set up"), {},
                         QStringLiteral("to %1 Hz").arg(target.sampleRate()));
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->swr.reset(raw);
    state->channels = target.channelCount();
    state->rate = target.sampleRate();
    // Bytes per sample of the target format: 1 for UInt8, 2 for Int16, 4 for Int32 or Float.
    state->bytesPerSample = av_get_bytes_per_sample(sampleFormat);
    return std::unique_ptr<PcmConverter>(new PcmConverter(std::move(state)));
}

void PcmConverter::convert(std::span<const std::int16_t> samples, QByteArray& out) {
    // Pieces small enough for an int count, however long the input.
    constexpr std::size_t kPiece = 1 << 16;
    for (std::size_t at = 0; at < samples.size(); at += kPiece) {
        const std::size_t n = std::min(kPiece, samples.size() - at);
        run(samples.data() + at, static_cast<int>(n), out);
    }
}

// A null input with a zero count asks the resampler to hand out the samples it has been holding
// back.
void PcmConverter::flush(QByteArray& out) { run(nullptr, 0, out); }

double PcmConverter::outputBytesPerSample() const {
    // For example, Float stereo at 48000 Hz gives 4 × 2 × 48000 / 8000 = 48 bytes per recorded
    // sample.
    return static_cast<double>(state_->bytesPerSample) * state_->channels * state_->rate / 8000.0;
}

void PcmConverter::run(const std::int16_t* samples, int count, QByteArray& out) {
    State& s = *state_;
    // This is an upper bound on the output for this input plus what the resampler already holds.
    // When it is zero or less, nothing is produced.
    const int capacity = swr_get_out_samples(s.swr.get(), count);
    if (capacity <= 0) return;
    s.mono.resize(static_cast<std::size_t>(capacity) * s.bytesPerSample);
    std::uint8_t* outPlanes[1] = {s.mono.data()};
    const std::uint8_t* inPlanes[1] = {reinterpret_cast<const std::uint8_t*>(samples)};
    // made can be smaller than capacity. A negative result (an error) is dropped and nothing is
    // appended.
    const int made = swr_convert(s.swr.get(), outPlanes, capacity, samples ? inPlanes : nullptr, count);
    if (made <= 0) return;

    // Interleave: every channel of a frame gets the same sample.
    const qsizetype frameBytes = static_cast<qsizetype>(s.bytesPerSample) * s.channels;
    // New frames are appended after whatever out already holds, growing it by made frames.
    const qsizetype start = out.size();
    out.resize(start + made * frameBytes);
    char* dst = out.data() + start;
    const std::uint8_t* src = s.mono.data();
    // For example, Int16 stereo writes each mono sample twice, making 4-byte frames.
    for (int i = 0; i < made; ++i, src += s.bytesPerSample)
        for (int c = 0; c < s.channels; ++c, dst += s.bytesPerSample) std::memcpy(dst, src, s.bytesPerSample);
}

}  // namespace kestrava::audio
