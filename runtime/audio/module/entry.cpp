// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The audio module's entry point: the one symbol the module exports.
#include <new>
#include <string_view>
#include <type_traits>

#include "runtime/audio/playback.h"
#include "runtime/audio/recording_playback.h"

// Default visibility keeps this symbol findable by name even when the module is built with its
// other symbols hidden.
extern "C" __attribute__((visibility("default"))) kestrava::audio::Playback* kestrava_audio_open_playback(
    int interfaceVersion, const std::uint8_t* data, std::size_t size);

extern "C" kestrava::audio::Playback* kestrava_audio_open_playback(int interfaceVersion, const std::uint8_t* data,
                                                                  std::size_t size) {
    using namespace kestrava::audio;
    // A caller built for a different interface version gets null, not an object whose layout it
    // would misread.
    if (interfaceVersion != kPlaybackInterfaceVersion) return nullptr;
    // The nothrow form returns null when allocation fails, so no exception crosses the C boundary.
    return new (std::nothrow) RecordingPlayback(kestrava::Bytes(data, size));
}

// These checks fail the build if the signature or the name drifts from what the loader looks up.
static_assert(std::is_same_v<decltype(&kestrava_audio_open_playback), kestrava::audio::OpenPlaybackFunction>);
static_assert(std::string_view(kestrava::audio::kOpenPlaybackSymbol) == "kestrava_audio_open_playback");
