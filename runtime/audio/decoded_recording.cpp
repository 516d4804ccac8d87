// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/decoded_recording.h"

#include <algorithm>

extern "C" {
#include <libavutil/log.h>
}

namespace kestrava::audio {

namespace {

constexpr std::size_t kSamplesPerBlock = 512;

}  // namespace

// Before the decoder is open, the length is only an estimate: kSamplesPerBlock samples for each
// whole block of compressed data. Later steps can only lower it.
DecodedRecording::DecodedRecording(const media::Recording& recording) : recording_(recording) {
    // A zero blockAlign is taken as 1, so the division below never divides by zero.
    const std::size_t blockAlign = recording.format.blockAlign ? recording.format.blockAlign : 1;
    // A trailing partial block counts for nothing. For example, 1000 bytes with blockAlign 256
    // give 3 blocks, which is 1536 samples.
    total_ = recording.data.size() / blockAlign * kSamplesPerBlock;
    // Zero means the recording states no sample count. A nonzero count can only shorten the
    // estimate, never lengthen it.
    if (recording.sampleCount != 0) total_ = std::min<std::size_t>(total_, recording.sampleCount);
}

std::optional<std::string> DecodedRecording::decodeMore(std::size_t maxBlocks) {
    // Failure is sticky. Every call after the first failure returns this general message instead
    // of the original reason.
    if (failed_) return "the recording could not be decoded";
    if (complete_) return std::nullopt;
    if (!decoder_) {
        // A failure is said once, in the program's own words; libavcodec's
        // own log lines would repeat it, once per refused block.
        av_log_set_level(AV_LOG_QUIET);
        // The decoder is opened only on the first call, so constructing this object decodes
        // nothing.
        auto opened = media::RecordingDecoder::open(recording_.format, recording_.data);
        if (!opened) {
            failed_ = true;
            return opened.rejection().describe();
        }
        decoder_.emplace(std::move(*opened));
        // The decoder's own block layout caps the estimate.
        total_ = std::min(total_, decoder_->blockCount() * decoder_->samplesPerBlock());
        // Reserving the full count up front keeps samples_ from reallocating again and again as
        // blocks are appended.
        samples_.reserve(decoder_->blockCount() * decoder_->samplesPerBlock());
    }
    auto got = decoder_->decodeBlocks(maxBlocks, samples_);
    if (!got) {
        failed_ = true;
        return got.rejection().describe();
    }
    if (decoder_->finished()) {
        complete_ = true;
        // complete_ is set even when the decoder ran out before total_. A short result then marks
        // the recording failed.
        if (samples_.size() < total_) {
            failed_ = true;
            return "the decoder gave " + std::to_string(samples_.size()) + " of " + std::to_string(total_) +
                   " samples";
        }
        total_ = std::min(total_, samples_.size());
    }
    return std::nullopt;
}

std::span<const std::int16_t> DecodedRecording::samples() const {
    // Any samples decoded beyond total_ are held in samples_ but kept out of the view.
    return {samples_.data(), std::min(samples_.size(), total_)};
}

}  // namespace kestrava::audio
