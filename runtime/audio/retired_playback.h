// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where a playback goes when its window is done with it. Closing an audio
// output may run a nested event loop (Qt Multimedia's sinks do, in their
// destructors), and such a loop must never run while a window is being torn
// down: events would reach its half-destroyed widgets. So a playback is not
// destroyed where it is let go but from the event loop, once whatever is
// being destroyed at that moment is gone.

#include <memory>

#include "runtime/audio/playback.h"

namespace kestrava::audio {

// Destroys `playback` from the event loop, after the events already posted;
// the application destroys it at the latest. The playback should be stopped
// and have no state listener left.
void retireLater(std::unique_ptr<Playback> playback);

}  // namespace kestrava::audio
