// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/decode/recording_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "media/rules.h"
#include "media/wma/stream_parameters.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace kestrava::media {

namespace {

// The libav free functions take the address of the pointer, so each deleter passes its own local
// copy of the pointer the unique_ptr hands it.
struct CodecContextDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// Turns a negative libav status into text for a rejection's message; the zeroed buffer starts out
// as an empty string.
std::string describeError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::int16_t toSample(float v) {
    const long s = std::lrint(static_cast<double>(v) * 32768.0);
    return static_cast<std::int16_t>(std::clamp<long>(s, -32768, 32767));
}

}  // namespace

// Kept behind a pointer so that the header names no libav type; everything a decoder carries from
// one decodeBlocks call to the next lives here.
struct RecordingDecoder::State {
    std::unique_ptr<AVCodecContext, CodecContextDeleter> context;
    std::unique_ptr<AVPacket, PacketDeleter> packet;
    std::unique_ptr<AVFrame, FrameDeleter> frame;
    Bytes data;
    std::size_t blockAlign = 0;
    std::size_t blocks = 0;
    // Index of the next block to send, kept across calls so that a stream can be decoded in
    // pieces.
    std::size_t nextBlock = 0;
    std::size_t samplesPerBlock = 0;
    bool firstFrameDropped = false;
    bool finished = false;

    // Takes every frame the decoder has ready; `offset` names the block for messages.
    Result<std::size_t> drain(std::vector<std::int16_t>& out, std::size_t offset) {
        std::size_t appended = 0;
        for (;;) {
            // EAGAIN means the decoder wants another packet, and EOF comes after the flush; both
            // end this drain with what was gathered so far.
            const int status = avcodec_receive_frame(context.get(), frame.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return appended;
            if (status < 0) return reject(rule::kWmaBlockUndecodable, offset, describeError(status));
            // open made sure the format is planar float, so plane 0 holds the one mono channel as
            // floats.
            const auto* samples = reinterpret_cast<const float*>(frame->extended_data[0]);
            const auto count = static_cast<std::size_t>(frame->nb_samples);
            // The flag lives in State, so only the decoder's first frame is ever dropped: a first
            // call that sends 3 blocks appends 2 x 512 samples.
            if (!firstFrameDropped) {
                // The first frame is the decoder's start-up overlap, before sample 0.
                firstFrameDropped = true;
            } else {
                for (std::size_t i = 0; i < count; ++i) out.push_back(toSample(samples[i]));
                appended += count;
            }
            // Releases the frame's buffers so the same AVFrame can receive the next frame.
            av_frame_unref(frame.get());
        }
    }
};

RecordingDecoder::RecordingDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
// The moves and the destructor are defined here, where State is complete, as std::unique_ptr of an
// incomplete type needs.
RecordingDecoder::RecordingDecoder(RecordingDecoder&&) noexcept = default;
RecordingDecoder& RecordingDecoder::operator=(RecordingDecoder&&) noexcept = default;
RecordingDecoder::~RecordingDecoder() = default;

Result<RecordingDecoder> RecordingDecoder::open(const RecordingFormat& format, Bytes data) {
    if (format.formatTag != kWma2FormatTag)
        return reject(rule::kWmaFormatTag, 0, "format tag " + std::to_string(format.formatTag) + " is not WMA version 2");
    if (format.channels != 1)
        return reject(rule::kWmaChannels, 0, std::to_string(format.channels) + " channels; only mono is decoded");
    // This runs before the modulo below, which would otherwise divide by a zero block align.
    if (format.blockAlign == 0 || format.samplesPerSecond == 0 || format.averageBytesPerSecond == 0)
        return reject(rule::kWmaFormatValues, 0, "block align, sample rate and byte rate must not be zero");
    // The offset is the start of the partial block: 182 bytes with a block align of 64 leave 54
    // over, which gives 128.
    if (data.size() % format.blockAlign != 0)
        return reject(rule::kWmaPartialBlock, data.size() - data.size() % format.blockAlign,
                      "the data ends inside a block of " + std::to_string(format.blockAlign) + " bytes");

    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_WMAV2);
    if (!codec) return reject(rule::kWmaDecoderMissing, 0, "libavcodec has no WMA version 2 decoder");

    auto state = std::make_unique<State>();
    state->context.reset(avcodec_alloc_context3(codec));
    state->packet.reset(av_packet_alloc());
    state->frame.reset(av_frame_alloc());
    // Any allocation that has already succeeded is freed by its unique_ptr when `state` goes out
    // of scope.
    if (!state->context || !state->packet || !state->frame) return reject(rule::kWmaOutOfMemory, 0);

    AVCodecContext* c = state->context.get();
    c->sample_rate = static_cast<int>(format.samplesPerSecond);
    av_channel_layout_default(&c->ch_layout, format.channels);
    // Bits per second from bytes per second: 1000 becomes 8000.
    c->bit_rate = 8 * static_cast<std::int64_t>(format.averageBytesPerSecond);
    c->block_align = format.blockAlign;
    c->flags2 |= AV_CODEC_FLAG2_SKIP_MANUAL;  // we drop the start-up frame ourselves
    if (!format.extension.empty()) {
        // The extradata gets AV_INPUT_BUFFER_PADDING_SIZE extra zeroed bytes beyond its size, the
        // padding libavcodec expects on its input buffers. With an empty extension, extradata is
        // left unset.
        c->extradata = static_cast<std::uint8_t*>(av_mallocz(format.extension.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!c->extradata) return reject(rule::kWmaOutOfMemory, 0);
        std::memcpy(c->extradata, format.extension.data(), format.extension.size());
        c->extradata_size = static_cast<int>(format.extension.size());
    }
    // Every context field must be set before this call, because the decoder reads them when it
    // opens.
    if (const int status = avcodec_open2(c, codec, nullptr); status < 0)
        return reject(rule::kWmaDecoderOpen, 0, describeError(status));
    // drain relies on this check when it reads plane 0 as floats.
    if (c->sample_fmt != AV_SAMPLE_FMT_FLTP)
        return reject(rule::kWmaSampleFormat, 0, "the decoder gives an unexpected sample format");

    state->data = data;
    state->blockAlign = format.blockAlign;
    // The division is exact, because a partial block was rejected above.
    state->blocks = data.size() / format.blockAlign;
    // One block is one frame of the decoder's frame length for this stream.
    state->samplesPerBlock = static_cast<std::size_t>(
        wma::deriveStreamParameters(c->sample_rate, format.channels, static_cast<int>(c->bit_rate), format.encodeOptions)
            .frameLength);
    return RecordingDecoder(std::move(state));
}

Result<std::size_t> RecordingDecoder::decodeBlocks(std::size_t maxBlocks, std::vector<std::int16_t>& out) {
    State& s = *state_;
    std::size_t appended = 0;
    // The loop's increment advances s.nextBlock itself. A block that fails returns before that
    // increment, so nextBlock still names the failed block and finished stays false.
    for (std::size_t n = 0; n < maxBlocks && s.nextBlock < s.blocks; ++n, ++s.nextBlock) {
        // For example, block 1 with a block align of 64 starts at offset 64.
        const std::size_t offset = s.nextBlock * s.blockAlign;
        // The packet gets a fresh buffer of one block for each send, and av_packet_unref releases
        // it right after the send.
        if (av_new_packet(s.packet.get(), static_cast<int>(s.blockAlign)) < 0) return reject(rule::kWmaOutOfMemory, offset);
        std::memcpy(s.packet->data, s.data.data() + offset, s.blockAlign);
        const int status = avcodec_send_packet(s.context.get(), s.packet.get());
        av_packet_unref(s.packet.get());
        if (status < 0) return reject(rule::kWmaBlockUndecodable, offset, describeError(status));
        auto got = s.drain(out, offset);
        if (!got) return got.rejection();
        appended += *got;
    }
    // The flush happens in the same call that sends the last block, or at once when there are no
    // blocks. After that, further calls append nothing and return 0.
    if (s.nextBlock == s.blocks && !s.finished) {
        // The flush gives the second half of the last block's frame.
        if (const int status = avcodec_send_packet(s.context.get(), nullptr); status < 0)
            return reject(rule::kWmaFlush, s.data.size(), describeError(status));
        auto got = s.drain(out, s.data.size());
        if (!got) return got.rejection();
        appended += *got;
        s.finished = true;
    }
    return appended;
}

bool RecordingDecoder::finished() const { return state_->finished; }
std::size_t RecordingDecoder::blockCount() const { return state_->blocks; }
std::size_t RecordingDecoder::samplesPerBlock() const { return state_->samplesPerBlock; }

Result<std::vector<std::int16_t>> decodeRecording(const Recording& recording) {
    auto decoder = RecordingDecoder::open(recording.format, recording.data);
    if (!decoder) return decoder.rejection();
    std::vector<std::int16_t> samples;
    samples.reserve(decoder->blockCount() * decoder->samplesPerBlock());
    while (!decoder->finished()) {
        // The count asked for exceeds the number of blocks left, so one call normally sends every
        // block and flushes. The loop stops once the decoder reports that it has finished.
        auto got = decoder->decodeBlocks(decoder->blockCount() + 1, samples);
        if (!got) return got.rejection();
    }
    // A sample count of zero leaves the samples as decoded; a larger count never pads them.
    if (recording.sampleCount != 0 && recording.sampleCount < samples.size()) samples.resize(recording.sampleCount);
    return samples;
}

}  // namespace kestrava::media
