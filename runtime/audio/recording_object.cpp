// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/recording_object.h"

namespace kestrava::audio {

RecordingObject openRecordingObject(kestrava::Bytes compoundFile) {
    RecordingObject opened;
    // When the sound object can be opened, it is kept even if its recording is unplayable, so
    // playingTimeMs still reads it.
    auto object = media::openSoundObject(compoundFile);
    if (!object) {
        // The message is only marked for translation under the RecordingFailure context; the
        // rejection's own description travels with it.
        opened.failure = Failure(QT_TRANSLATE_NOOP("RecordingFailure", "the sound object cannot be opened"), {},
                                 QString::fromStdString(object.rejection().describe()));
        return opened;
    }
    opened.object = std::make_unique<media::SoundObject>(std::move(*object));
    if (!opened.object->recording.playable())
        opened.failure = Failure(QT_TRANSLATE_NOOP("RecordingFailure",
                                                   "the recording is not in WMA version 2 at 8000 samples per second, mono"));
    return opened;
}

}  // namespace kestrava::audio
