// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/slots.h"

namespace kestrava::app {

namespace {
InstanceSlots theSlots;
}

InstanceSlots& instanceSlots() { return theSlots; }

void emptySlots() { theSlots = InstanceSlots{}; }

}  // namespace kestrava::app
