// libFuzzer target: any bytes as a PCM WAVE file for kestrava-encode. The
// reader must reject or accept without reading outside the input; what it
// accepts (kept short) goes on through the resampler and the encoder.
#include <cstddef>
#include <cstdint>

#include "tools/encode/encode_wave.h"
#include "tools/encode/pcm_wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kestrava::Bytes input(data, size);
    const auto audio = kestrava::tools::readPcmWave(input);
    if (audio && audio->frames() <= 48000 && audio->sampleRate <= 192000) (void)kestrava::tools::encodeWave(input, {});
    return 0;
}
