// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Conversion of PCM audio to 16-bit mono at 8000 samples per second, piece
// by piece: the channels mixed down to their mean, the rate converted by
// libswresample.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/result.h"
#include "tools/encode/pcm_wave.h"

struct SwrContext;

namespace kestrava::tools {

class Resampler {
public:
    // For interleaved float frames of this rate and channel count.
    static Result<Resampler> create(int inputRate, int channels);

    // Converts whole interleaved frames, appending the samples made to `out`.
    Result<void> convert(std::span<const float> interleaved, std::vector<std::int16_t>& out);
    // Appends what the filter still holds, once the input has ended.
    Result<void> flush(std::vector<std::int16_t>& out);

private:
    struct Free {
        void operator()(SwrContext* context) const;
    };
    Resampler(SwrContext* context, int channels) : context_(context), channels_(channels) {}
    // Converts `frames` frames at *input, or flushes when input is null.
    Result<void> run(const std::uint8_t** input, int frames, std::vector<std::int16_t>& out);

    std::unique_ptr<SwrContext, Free> context_;
    int channels_;
    std::vector<float> mixed_;
};

// The libraries (libswresample, libavutil) print nothing of their own; the
// tools report failures in their own words.
void silenceLibraryLogging();

// A whole file's audio at once (for measurements and tests).
Result<std::vector<std::int16_t>> toMono8000(const PcmAudio& audio);

}  // namespace kestrava::tools
