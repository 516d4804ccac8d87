// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A picture menu made of hotspot labels, opened to the keyboard: the labels
// that the class lists take the focus, Tab and Shift+Tab move through them
// in the listed reading order, the arrow keys move to the nearest one in
// their direction (up and down within a column, left and right across), and
// Enter or Space clicks the one that has the focus. Clicks work as before.

#include "runtime/window_class.h"

namespace kestrava::runtime {

class FormWindow;

void enableKeyboardMenu(FormWindow& window, const WindowClass& windowClass);

}  // namespace kestrava::runtime
