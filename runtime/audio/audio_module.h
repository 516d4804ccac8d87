// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Finds and loads the audio module (kestrava-audio.so), which holds the
// whole audio layer, on the first activation of a listening control. It is
// looked for relative to the executable, where the build tree and the
// installed layout both put it; once loaded it stays for the life of the
// process. When it or a library it needs cannot be loaded, the reason names
// the missing file, and the program goes on without sound.

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "base/bytes.h"
#include "runtime/audio/playback.h"

namespace kestrava::audio {

// The module's file name.
inline constexpr char kAudioModuleFileName[] = "kestrava-audio.so";

// Opens a playback of the sound object in `compoundFile`, or gives nothing
// with `whyNot` saying why.
using PlaybackFactory = std::function<std::unique_ptr<Playback>(kestrava::Bytes compoundFile, Failure& whyNot)>;

// Where the program looks: the module directory relative to the executable's.
QStringList audioModuleDirectories();

// Playbacks from the module found first in `directories`.
PlaybackFactory playbackFromModule(QStringList directories = audioModuleDirectories());

// Starts loading the module found first in `directories` on a worker thread,
// for an activation that is likely to follow; a playback opened meanwhile
// waits for the loading to end. Does nothing when it is loaded or missing.
void preloadAudioModule(const QStringList& directories = audioModuleDirectories());

}  // namespace kestrava::audio
