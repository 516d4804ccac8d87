// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Stored values applied to a new window or control: one table of appliers a
// control type, keyed by the opcodes of forms/opcodes.h. Values whose opcode
// has no applier change nothing shown.

#include <span>
#include <utility>
#include <vector>

#include <QWidget>

#include "forms/control_type.h"
#include "forms/properties.h"
#include "runtime/control_identity.h"
#include "runtime/cp1256.h"
#include "runtime/form_window.h"

namespace kestrava::runtime {

// What the appliers of a window's controls share.
struct ApplyContext {
    FormWindow& window;
    Cp1256Decoder& decode;
    std::vector<std::pair<int, QWidget*>> tabs;  // tab index and control; untabbed controls last
    const forms::Value* pendingText = nullptr;   // a text box's text, set once its layout is settled
};

// Gives the window its caption, colour, pictures, frame and client rectangle.
void applyWindowProperties(FormWindow& window, std::span<const forms::Property> properties, Cp1256Decoder& decode);

// Creates the control of `type` (any but Window) in `container` with its type's
// defaults, then applies its stored values.
QWidget* createControl(forms::ControlType type, std::span<const forms::Property> properties, QWidget* container,
                       const ControlIdentity& identity, ApplyContext& context);

}  // namespace kestrava::runtime
