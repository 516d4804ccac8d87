// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The private sound server of the tests that play through a real audio
// output; started by their main before Qt Multimedia looks for devices.

#include "runtime/audio/testing/private_sound_server.h"

namespace kestrava::audio::testing {

const PrivateSoundServer& soundServer();

}  // namespace kestrava::audio::testing
