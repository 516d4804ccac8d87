// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Decoding a recording's WMA version 2 blocks with libavcodec, from memory.
//
// The decoder is set up from the recording's own format values (sample rate,
// channels, bit rate = 8 x average bytes per second, block align, and the
// format extension as codec extradata) and fed one block per packet.
//
// Sample count and alignment. libavcodec's WMA decoder outputs, for each
// packet, the overlap of that block's MDCT frame with the previous one, so
// its first output frame lies before the recording's first sample, and it
// gives one more frame when flushed. By default it also discards its first
// 1024 output samples. We turn that discarding off (AV_CODEC_FLAG2_SKIP_MANUAL,
// which leaves the skip as side data that we ignore), drop exactly the first
// frame ourselves and collect the flush frame: N blocks of 512 samples give
// exactly N x 512 samples, and decoded sample k lines up with sample k of the
// audio our encoder was given.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "media/recording.h"

namespace kestrava::media {

class RecordingDecoder {
public:
    // Checks the format (WMA version 2, mono) and opens libavcodec's decoder.
    // `data` is the recording's compressed audio; it must outlive the decoder.
    static Result<RecordingDecoder> open(const RecordingFormat& format, Bytes data);

    RecordingDecoder(RecordingDecoder&&) noexcept;
    RecordingDecoder& operator=(RecordingDecoder&&) noexcept;
    ~RecordingDecoder();

    // Decodes up to `maxBlocks` further blocks (flushing the decoder after the
    // last one) and appends their samples to `out`. Returns how many samples
    // were appended; a block the decoder refuses is rejected with its offset
    // in the data.
    Result<std::size_t> decodeBlocks(std::size_t maxBlocks, std::vector<std::int16_t>& out);

    bool finished() const;
    std::size_t blockCount() const;
    std::size_t samplesPerBlock() const;  // the decoder's frame length for this stream

private:
    struct State;
    explicit RecordingDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// The whole recording: block count x 512 samples at 8000 per second (trimmed
// to the "fact" sample count when that is smaller).
Result<std::vector<std::int16_t>> decodeRecording(const Recording& recording);

}  // namespace kestrava::media
