// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A recording: a RIFF WAVE file holding WMA version 2 audio (format tag 0x0161,
// mono, 8000 samples per second, 64-byte blocks of 512 samples).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"

namespace kestrava::media {

inline constexpr std::uint16_t kWma2FormatTag = 0x0161;

struct RecordingFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t samplesPerBlock = 0;   // from the format extension
    std::uint16_t encodeOptions = 0;     // from the format extension
    Bytes extension;                     // the format extension's bytes (codec extradata)
};

struct Recording {
    Bytes riff;                 // the whole RIFF WAVE file
    RecordingFormat format;
    std::uint32_t sampleCount = 0;  // from "fact"
    Bytes data;                 // the compressed audio, D bytes

    std::uint32_t playingTimeMs() const;  // D x 1000 / average bytes per second
    bool playable() const;                // WMA2, mono, 8000 Hz, 64-byte blocks
};

// Walks the RIFF chunks (with the pad byte after odd bodies) and takes
// "fmt ", "fact" and "data". Never reads outside `riff`.
Result<Recording> parseRecording(Bytes riff);

// The stored WAVE layout for D bytes of WMA2 blocks: RIFF size D + 60, a
// 28-byte "fmt " with the 10-byte extension, "fact" with 8 x D samples, "data".
std::vector<std::uint8_t> writeRecording(Bytes wmaBlocks);

// The 68 bytes in front of the blocks in that layout, for writers that put the
// blocks out as they are made (an odd D's pad byte comes after the blocks).
inline constexpr std::size_t kRecordingHeaderBytes = 68;
std::vector<std::uint8_t> recordingHeader(std::uint32_t dataSize);

}  // namespace kestrava::media
