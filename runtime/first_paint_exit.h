// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A hook for timing whole processes: when the environment variable named
// below is set (to anything but empty), the process
// ends with status 0 as soon as the first window has been painted and put on
// the screen. The start-up benchmark launches programs with it and times
// them from exec to exit; the book and the bare picture window beside it both
// install it, so both are measured to the same point.

namespace kestrava::runtime {

inline constexpr char kExitAfterFirstPaintVariable[] = "KESTRAVA_EXIT_AFTER_FIRST_PAINT";

// Call once, right after the QApplication exists. Without the variable it
// does nothing.
void exitAfterFirstPaintIfAsked();

}  // namespace kestrava::runtime
