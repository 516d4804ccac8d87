// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/recording_playback.h"

#include "runtime/audio/device_sink.h"

namespace kestrava::audio {

RecordingPlayback::RecordingPlayback(kestrava::Bytes compoundFile) : RecordingPlayback(compoundFile, openDeviceSink) {}

RecordingPlayback::RecordingPlayback(kestrava::Bytes compoundFile, RecordingPlayer::SinkFactory sinks)
    : player_(compoundFile, std::move(sinks)) {
    // The connection's context is `player_`, so it ends with the player; `listener_` is read at
    // each signal, so a later or cleared listener applies at once.
    QObject::connect(&player_, &RecordingPlayer::stateChanged, &player_, [this](PlaybackState state) {
        if (listener_) listener_(state);
    });
}

// An empty function leaves later state changes unreported.
void RecordingPlayback::setStateListener(std::function<void(PlaybackState)> listener) { listener_ = std::move(listener); }

}  // namespace kestrava::audio
