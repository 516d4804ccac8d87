// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the sound object reader and to the recording reader.
// Either may reject; neither may read out of bounds, loop or crash.

#include <cstddef>
#include <cstdint>

#include "media/sound_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kestrava::Bytes bytes(data, size);
    if (auto object = kestrava::media::openSoundObject(bytes)) {
        // Touch what the listening control uses.
        volatile auto ms = object->recording.playingTimeMs();
        volatile bool playable = object->recording.playable();
        (void)ms;
        (void)playable;
    }
    if (auto recording = kestrava::media::parseRecording(bytes)) {
        volatile auto ms = recording->playingTimeMs();
        (void)ms;
    }
    return 0;
}
