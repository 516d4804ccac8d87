// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Opens the sound object of a listening control and checks that its
// recording is one the player can play, without decoding anything: the
// program does this when a window loads, and the player again when it opens.

#include <memory>

#include "base/bytes.h"
#include "media/sound_object.h"
#include "runtime/audio/failure.h"

namespace kestrava::audio {

struct RecordingObject {
    std::unique_ptr<media::SoundObject> object;  // nothing when it cannot be opened
    Failure failure;                             // empty when the recording can be played
};

RecordingObject openRecordingObject(kestrava::Bytes compoundFile);

}  // namespace kestrava::audio
