// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The narrow interface between the program and its audio layer. The layer
// (decoding with libavcodec, conversion with libswresample, output through
// Qt Multimedia) is a module of its own, loaded on the first activation of a
// listening control, so that starting the book loads none of those
// libraries. Both sides are built from this header; only Qt Core and the
// standard library cross the boundary.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "runtime/audio/failure.h"

namespace kestrava::audio {

enum class PlaybackState {
    Loaded,      // nothing plays
    Playing,
    NotPlayable  // the object, its recording, the decoding or the output failed
};

// One sound object's recording, ready to play.
class Playback {
public:
    virtual ~Playback() = default;

    virtual PlaybackState state() const = 0;
    // Why the recording cannot be heard (empty while it can).
    virtual Failure failure() const = 0;
    // How far the recording has played, in milliseconds (0 while it does not play).
    virtual std::uint32_t positionMs() const = 0;
    // Plays from the first sample; while playing, starts again from the start.
    virtual void activate() = 0;
    // Stops at once.
    virtual void stop() = 0;
    // Called with the new state on every change of state.
    virtual void setStateListener(std::function<void(PlaybackState)> listener) = 0;
};

// The module's one entry point, exported under kOpenPlaybackSymbol: opens a
// playback of the sound object whose compound file is data[0, size) (the
// bytes are copied), or returns nullptr when the module was built for
// another interfaceVersion. The caller owns the result.
using OpenPlaybackFunction = Playback* (*)(int interfaceVersion, const std::uint8_t* data, std::size_t size);
inline constexpr char kOpenPlaybackSymbol[] = "kestrava_audio_open_playback";
// Raised whenever Playback or the entry point changes.
inline constexpr int kPlaybackInterfaceVersion = 2;

}  // namespace kestrava::audio
