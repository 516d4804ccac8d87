// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/window_class.h"

namespace kestrava::runtime {

// The window's own entry is the first one without a control id; the result is null when the table
// has no such entry.
const ControlEntry* WindowClass::windowEntry() const {
    for (const ControlEntry& e : controlTable)
        if (!e.controlId) return &e;
    return nullptr;
}

// This returns the first entry with this id. The window's entry never matches, because an empty
// optional never equals a value.
const ControlEntry* WindowClass::entryForId(std::uint8_t controlId) const {
    for (const ControlEntry& e : controlTable)
        if (e.controlId == controlId) return &e;
    return nullptr;
}

}  // namespace kestrava::runtime
