// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seed inputs for fuzz_sound_object into the directory given: sound
// objects with the native stream in regular sectors and in the mini stream,
// and a bare recording.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "media/sound_object.h"

namespace {

void save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> audio(std::size_t d) {
    std::vector<std::uint8_t> out(d);
    for (std::size_t i = 0; i < d; ++i) out[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    using namespace kestrava::media;
    for (std::size_t d : {640u, 4032u, 13120u}) {
        const auto riff = writeRecording(audio(d));
        save(dir + "/object_" + std::to_string(d), writeSoundObject(riff, 127673989053500000ULL));
    }
    save(dir + "/recording_640", writeRecording(audio(640)));
    return 0;
}
