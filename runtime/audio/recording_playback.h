// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The audio layer's side of Playback: a RecordingPlayer behind the narrow
// interface the program sees.

#include <memory>

#include "base/bytes.h"
#include "runtime/audio/playback.h"
#include "runtime/audio/recording_player.h"

namespace kestrava::audio {

class RecordingPlayback final : public Playback {
public:
    // Plays through the system's audio output.
    explicit RecordingPlayback(kestrava::Bytes compoundFile);
    // Plays through the sinks `sinks` gives.
    RecordingPlayback(kestrava::Bytes compoundFile, RecordingPlayer::SinkFactory sinks);

    PlaybackState state() const override { return player_.state(); }
    Failure failure() const override { return player_.failure(); }
    std::uint32_t positionMs() const override { return player_.positionMs(); }
    void activate() override { player_.activate(); }
    void stop() override { player_.stop(); }
    void setStateListener(std::function<void(PlaybackState)> listener) override;

    RecordingPlayer& player() { return player_; }

private:
    RecordingPlayer player_;
    std::function<void(PlaybackState)> listener_;
};

}  // namespace kestrava::audio
