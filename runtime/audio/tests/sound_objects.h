// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Sound objects for tests, made the way the content compiler makes them:
// encoder output, wrapped as a recording, wrapped as a compound file.

#include <cstdint>
#include <vector>

#include <QByteArray>

#include "media/decode/recording_decoder.h"
#include "media/sound_object.h"
#include "media/wma/encoder.h"
#include "media/wma/testing/test_signals.h"

namespace kestrava::audio::testing {

inline constexpr std::uint64_t kSomeFiletime = 0x01C596D1'2E3A5B00ull;

inline std::vector<std::uint8_t> soundObjectFrom(const std::vector<std::uint8_t>& wmaBlocks) {
    return media::writeSoundObject(media::writeRecording(wmaBlocks), kSomeFiletime);
}

// A sound object holding `blocks` blocks of speech-like sound.
inline std::vector<std::uint8_t> speechObject(std::size_t blocks) {
    return soundObjectFrom(media::encodeWma2(media::testing::speechLike(blocks * 512)));
}

// What the decoder makes of the object's recording, as bytes of 16-bit PCM.
inline QByteArray decodedPcm(kestrava::Bytes compoundFile) {
    auto object = media::openSoundObject(compoundFile);
    if (!object) return {};
    auto samples = media::decodeRecording(object->recording);
    if (!samples) return {};
    return QByteArray(reinterpret_cast<const char*>(samples->data()), static_cast<qsizetype>(samples->size() * 2));
}

}  // namespace kestrava::audio::testing
