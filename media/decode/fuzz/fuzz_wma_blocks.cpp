// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: any bytes as the data of a recording (whole 64-byte
// blocks), decoded with libavcodec through RecordingDecoder. Every block
// either decodes to 512 samples or is rejected; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "media/decode/recording_decoder.h"

// libavcodec's own account of every damaged block would only slow the search.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t extension[10] = {0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00};
    kestrava::media::RecordingFormat format;
    format.formatTag = kestrava::media::kWma2FormatTag;
    format.channels = 1;
    format.samplesPerSecond = 8000;
    format.averageBytesPerSecond = 1000;
    format.blockAlign = 64;
    format.bitsPerSample = 16;
    format.samplesPerBlock = 512;
    format.extension = kestrava::Bytes(extension, sizeof extension);
    const kestrava::Bytes blocks(data, size - size % 64);

    auto decoder = kestrava::media::RecordingDecoder::open(format, blocks);
    if (!decoder) std::abort();
    std::vector<std::int16_t> samples;
    while (!decoder->finished()) {
        auto got = decoder->decodeBlocks(4, samples);
        if (!got) return 0;
    }
    if (samples.size() != blocks.size() / 64 * 512) std::abort();
    return 0;
}
