// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What screen readers learn of the windows and controls, through Qt's
// accessibility bridge: a window is a frame, or a dialog while it is shown
// modally, named by its caption, with its controls in the order Tab goes and
// without those placed out of sight; a frame is a group named by its caption;
// hotspot labels that have a name are buttons that can be pressed;
// the listening control is a button whose state says whether it plays
// (pressed) or cannot play (unavailable) and whose description says why it
// cannot, or else how it is used; a text box inside a frame is named by the
// frame's caption; every other control keeps what Qt says of it.

#include "runtime/window_class.h"

namespace kestrava::runtime {

class FormWindow;

// Lets the runtime's own controls describe themselves; once per process.
void installAccessibility();

// Gives the controls of a freshly built window the names and descriptions
// the class table gives them, and each text box in a frame the frame's
// caption. What the program names beyond the table (a hotspot by the caption
// of the window it opens) its window extension names.
void nameControls(FormWindow& window, const WindowClass& windowClass);

}  // namespace kestrava::runtime
