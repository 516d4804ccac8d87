// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seeds for fuzz_wma_blocks into the directory given: our encoding of
// a few short test signals, and a silent block.
#include <fstream>
#include <string>
#include <vector>

#include "media/wma/encoder.h"
#include "media/wma/testing/test_signals.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    namespace testing = kestrava::media::testing;
    const struct {
        const char* name;
        std::vector<std::int16_t> pcm;
    } seeds[] = {
        {"tones", testing::tonesAndChirp(2048)},
        {"speech", testing::speechLike(4096)},
        {"noise", testing::fullScaleNoise(1024)},
        {"silence", std::vector<std::int16_t>(512, 0)},
    };
    for (const auto& s : seeds) {
        const auto blocks = kestrava::media::encodeWma2(s.pcm);
        std::ofstream out(std::string(argv[1]) + "/" + s.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(blocks.data()), static_cast<std::streamsize>(blocks.size()));
        if (!out) return 1;
    }
    return 0;
}
