#pragma once
// Reading a PCM WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit
// float, plain or in the extensible format, any rate and channel count.

#include <cstdint>
#include <vector>

#include "forms/bytes.h"
#include "forms/result.h"

namespace kestrava::tools {

struct PcmAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> interleaved;  // full scale is +-1

    std::size_t frames() const { return channels ? interleaved.size() / static_cast<std::size_t>(channels) : 0; }
};

Result<PcmAudio> readPcmWave(Bytes file);

}  // namespace kestrava::tools
