// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seed inputs for fuzz_sound_object into the directory given: sound
// objects with the native stream in regular sectors and in the mini stream,
// and a bare recording.

#include <string>
#include <vector>

#include "base/seed_files.h"
#include "media/sound_object.h"

namespace {

std::vector<std::uint8_t> audio(std::size_t d) {
    std::vector<std::uint8_t> out(d);
    for (std::size_t i = 0; i < d; ++i) out[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const auto seeds = kestrava::fuzzing::seedDirectory(argc, argv);
    if (!seeds) return 2;
    const std::string& dir = *seeds;
    using namespace kestrava::media;
    bool ok = true;
    for (std::size_t d : {640u, 4032u, 13120u}) {
        const auto riff = writeRecording(audio(d));
        ok &= kestrava::fuzzing::writeSeed(dir, "object_" + std::to_string(d), writeSoundObject(riff, 127673989053500000ULL));
    }
    ok &= kestrava::fuzzing::writeSeed(dir, "recording_640", writeRecording(audio(640)));
    return ok ? 0 : 1;
}
