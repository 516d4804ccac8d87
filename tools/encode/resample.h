#pragma once
// Conversion of any PCM audio to 16-bit mono at 8000 samples per second
// through libswresample (channels mixed down, rate converted).

#include <cstdint>
#include <vector>

#include "forms/result.h"
#include "tools/encode/pcm_wave.h"

namespace kestrava::tools {

Result<std::vector<std::int16_t>> toMono8000(const PcmAudio& audio);

}  // namespace kestrava::tools
