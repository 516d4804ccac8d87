// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The book needs a graphical display. Without one, Qt would end the process
// with a core dump; instead the program says so in one line on standard
// error, in English and in the program's language, and ends with status 1.

#include <string_view>

namespace kestrava::runtime {

// Ends the process with status 1 when the environment names no display at
// all (no DISPLAY, no WAYLAND_DISPLAY and no platform chosen through
// QT_QPA_PLATFORM). Otherwise, until the next call of displayFound(), a
// display that Qt cannot open ends it the same way.
void requireDisplay(std::string_view program, std::string_view language);
// The application object exists: Qt's own reports go back to their usual place.
void displayFound();

}  // namespace kestrava::runtime
