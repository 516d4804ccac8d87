// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: any bytes as kestrava-encode's input. The reader must
// reject or accept without reading outside the input, and what it accepts goes
// on through the resampler and the encoder. The accepted sample rates keep the
// work in proportion to the input: at most 8 samples to encode per input frame.
#include <cstddef>
#include <cstdint>

#include "tools/encode/encode_wave.h"
#include "tools/encode/resample.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kestrava::tools::silenceLibraryLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)kestrava::tools::encodeWave(kestrava::Bytes(data, size), std::nullopt);
    return 0;
}
