// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reading a PCM WAVE file front to back: integer PCM of 8, 16, 24 or 32 bits
// or 32-bit float, plain or in the extensible format, 1 to 64 channels at
// 1000 to 384,000 frames a second. The "fmt " chunk comes before "data", as
// RIFF WAVE requires; the samples are then read in pieces, so memory does not
// grow with the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "tools/encode/byte_source.h"

namespace kestrava::tools {

inline constexpr int kMinSampleRate = 1000;
inline constexpr int kMaxSampleRate = 384000;
inline constexpr int kMaxChannels = 64;

struct PcmFormat {
    int sampleRate = 0;
    int channels = 0;
    int sampleBytes = 0;
    bool isFloat = false;

    std::size_t frameBytes() const { return static_cast<std::size_t>(sampleBytes) * static_cast<std::size_t>(channels); }
};

// The data chunk: what its header claims and, once read to the end, what was there.
struct DataExtent {
    std::size_t chunkAt = 0;          // offset of the chunk's header in the file
    std::uint32_t claimedBytes = 0;   // the chunk's size field
    std::uint64_t heldBytes = 0;      // bytes of it the file held
    std::uint64_t frames = 0;         // whole frames among them
    std::size_t strayBytes = 0;       // bytes after the last whole frame, left out

    bool cutShort() const { return heldBytes < claimedBytes; }
};

class PcmWaveReader {
public:
    // Reads the RIFF header and the chunks up to the first sample of "data".
    // The reader reads on from `source`, which must outlive it.
    static Result<PcmWaveReader> open(ByteSource& source);

    const PcmFormat& format() const { return format_; }
    const DataExtent& data() const { return data_; }
    bool atEnd() const { return atEnd_; }

    // Replaces `out` with the next frames, at most `maxFrames` of them, as
    // interleaved samples of full scale +-1; empty once atEnd().
    Result<void> read(std::size_t maxFrames, std::vector<float>& out);

private:
    PcmWaveReader(ByteSource& source, const PcmFormat& format, std::size_t dataAt, std::uint32_t claimed);

    ByteSource* source_;
    PcmFormat format_;
    DataExtent data_;
    std::uint64_t bytesLeft_ = 0;  // of what the chunk claims
    bool atEnd_ = false;
    std::vector<std::uint8_t> raw_;
};

// A whole file in memory, read into one buffer (for measurements and tests).
struct PcmAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> interleaved;  // full scale is +-1

    std::size_t frames() const { return channels ? interleaved.size() / static_cast<std::size_t>(channels) : 0; }
};

Result<PcmAudio> readPcmWave(Bytes file);

}  // namespace kestrava::tools
