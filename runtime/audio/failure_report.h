// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Says on standard error why a recording cannot be heard, once per distinct
// failure for the life of the application: a missing audio device is said
// on the first activation that meets it, not on every one. The memory of
// what was said belongs to the application object, so it ends with it.

#include "runtime/audio/failure.h"

namespace kestrava::audio {

// Writes "<application name>: cannot play the recording: <what.said>" and a
// line end to standard error unless the same was said before (the program's
// name, as the runtime's own messages give it). Returns whether it wrote.
bool sayOnce(const Failure& what);

// Forgets what was said (for tests that each expect to hear a failure).
void forgetSaidFailures();

}  // namespace kestrava::audio
