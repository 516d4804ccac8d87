// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The decoded samples of one recording, produced a few blocks at a time so
// that playback can begin long before the whole recording is decoded. What
// is decoded stays, so a later activation during the same load starts at
// once. Samples come out at 8000 per second, mono, 16-bit: eight per byte of
// compressed data (trimmed to the "fact" count when that is smaller).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "media/decode/recording_decoder.h"
#include "media/recording.h"

namespace kestrava::audio {

class DecodedRecording {
public:
    // `recording` (its data) must outlive this object.
    explicit DecodedRecording(const media::Recording& recording);

    // Decodes up to `maxBlocks` further blocks, opening the decoder first if
    // needed. Returns what failed, or nothing. After a failure it decodes no more.
    std::optional<std::string> decodeMore(std::size_t maxBlocks);

    // Decoded so far; grows with decodeMore (the view is invalidated by it).
    std::span<const std::int16_t> samples() const;
    bool complete() const { return complete_; }
    bool failed() const { return failed_; }
    // The number of samples the whole recording gives.
    std::size_t totalSamples() const { return total_; }

private:
    const media::Recording& recording_;
    std::optional<media::RecordingDecoder> decoder_;
    std::vector<std::int16_t> samples_;
    std::size_t total_ = 0;
    bool complete_ = false;
    bool failed_ = false;
};

}  // namespace kestrava::audio
