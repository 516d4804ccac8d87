#include "tools/encode/encode_wave.h"

#include <string>

#include "media/recording.h"
#include "media/wma/encoder.h"
#include "tools/encode/pcm_wave.h"
#include "tools/encode/resample.h"

namespace kestrava::tools {

Result<EncodedWave> encodeWave(Bytes pcmWave, std::optional<std::size_t> dataSize) {
    using media::kWmaBlockBytes;
    using media::kWmaBlockSamples;
    if (dataSize && *dataSize % kWmaBlockBytes != 0)
        return reject("data-size-not-whole-blocks", 0,
                      "the data size " + std::to_string(*dataSize) + " is not a multiple of 64 bytes");
    auto audio = readPcmWave(pcmWave);
    if (!audio) return audio.rejection();
    auto pcm = toMono8000(*audio);
    if (!pcm) return pcm.rejection();

    EncodedWave out;
    if (dataSize) {
        const std::size_t wanted = *dataSize / kWmaBlockBytes * kWmaBlockSamples;
        if (pcm->size() < wanted)
            out.paddedSamples = wanted - pcm->size();
        else
            out.trimmedSamples = pcm->size() - wanted;
        pcm->resize(wanted, 0);
    }
    out.recording = media::writeRecording(media::encodeWma2(*pcm));
    return out;
}

}  // namespace kestrava::tools
