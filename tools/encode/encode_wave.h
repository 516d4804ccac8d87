// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The work of kestrava-encode: a PCM WAVE file in, a recording out (WMA
// version 2 blocks in the stored WAVE layout), block by block: the input is
// read, resampled and encoded in pieces, so memory stays flat whatever its
// length, and the blocks go to the caller as they are made.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "tools/encode/byte_source.h"
#include "tools/encode/pcm_wave.h"

namespace kestrava::tools {

struct EncodeReport {
    PcmFormat format;
    DataExtent data;                  // what the data chunk claimed and held
    std::uint64_t samples = 0;        // 8000 Hz samples the input made
    std::uint64_t paddedSamples = 0;  // silence appended to reach the data size
    std::uint64_t trimmedSamples = 0; // samples cut off the end to fit it
    std::size_t dataBytes = 0;        // D, the bytes of blocks made
};

// Takes each run of finished blocks; false stops the encoding (the output failed).
using BlockSink = std::function<bool(Bytes blocks)>;

// A data size D that a recording may be made to: whole 64-byte blocks, at
// most what a sound object holds (media::kMaxRecordingDataSize).
Result<void> checkDataSize(std::size_t dataSize);

// `dataSize`, when given, is the exact number of data bytes wanted: the
// 8000 Hz mono audio is padded with silence or cut to dataSize / 64 x 512
// samples. A sink that stops gives the rejection "output-stopped".
Result<EncodeReport> encodeWave(ByteSource& input, std::optional<std::size_t> dataSize, const BlockSink& sink);

// The same with the whole recording in memory (for tests and fuzzing).
struct EncodedWave {
    std::vector<std::uint8_t> recording;
    EncodeReport report;
};
Result<EncodedWave> encodeWave(Bytes pcmWave, std::optional<std::size_t> dataSize);

}  // namespace kestrava::tools
