// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program-wide slots: one window instance slot per window class, empty
// at start and filled on the first showing of the class, and the slot of the
// runtime's global object, filled on first use.

#include <array>

#include "app/window_classes.h"
#include "runtime/global_object.h"
#include "runtime/ref.h"
#include "runtime/window_instance.h"

namespace kestrava::app {

struct InstanceSlots {
    std::array<runtime::Ref<runtime::WindowInstance>, kWindowClassCount> windows;
    runtime::Ref<runtime::GlobalObject> global;
};

InstanceSlots& instanceSlots();

// Empties every slot, for a program run that ends without the process ending (tests).
void emptySlots();

}  // namespace kestrava::app
