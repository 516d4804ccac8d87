// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The chapter windows' handlers: centring on load, and back (the back
// button, and in the variant windows one more control) which unloads the window.

#include "runtime/global_object.h"
#include "runtime/ref.h"
#include "runtime/window_instance.h"

namespace kestrava::screens {

// Load: moves the window's outer rectangle to the centre of the screen,
// computed in single precision, keeping its size. Not clamped to the screen.
runtime::Status centreOnScreen(runtime::WindowInstance& me, runtime::Ref<runtime::GlobalObject>& global);

// Back: unloads the window through the global object.
runtime::Status goBack(runtime::WindowInstance& me, runtime::Ref<runtime::GlobalObject>& global);

// (a - b) / 2 in single precision; raises the runtime's floating-point error
// on an invalid operation, a division by zero or an overflow.
float halfDifference(float a, float b);

}  // namespace kestrava::screens
