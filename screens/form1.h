// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Form1, the picture menu: the click handlers of its fifteen hotspots.

#include "runtime/ref.h"
#include "runtime/window_class.h"
#include "runtime/window_instance.h"

namespace kestrava::screens {

// A chapter hotspot: creates the target class's instance into its slot on
// first use, shows it modally with Form1 as owner, and returns once the
// chapter window has been unloaded.
runtime::Status openChapter(runtime::WindowInstance& me, runtime::Ref<runtime::WindowInstance>& slot,
                            const runtime::WindowClass& target);

// The exit hotspot: ends the program at once, with no prompt.
runtime::Status exitProgram(runtime::WindowInstance& me);

}  // namespace kestrava::screens
