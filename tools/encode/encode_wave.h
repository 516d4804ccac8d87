#pragma once
// The work of kestrava-encode: a PCM WAVE file's bytes in, a recording's
// bytes out (WMA version 2 blocks in the stored WAVE layout).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "forms/bytes.h"
#include "forms/result.h"

namespace kestrava::tools {

struct EncodedWave {
    std::vector<std::uint8_t> recording;
    std::size_t paddedSamples = 0;   // silence appended to reach the data size
    std::size_t trimmedSamples = 0;  // samples cut off the end to fit it
};

// `dataSize`, when given, is the exact number of data bytes wanted, a
// multiple of 64: the 8000 Hz mono audio is padded with silence or cut to
// dataSize / 64 x 512 samples before encoding.
Result<EncodedWave> encodeWave(Bytes pcmWave, std::optional<std::size_t> dataSize);

}  // namespace kestrava::tools
