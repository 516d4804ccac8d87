// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The text size of the panes, as a percentage of their stored font's size:
// beyond the stored design, the reader zooms both panes of a chapter window
// with Ctrl+wheel, Ctrl+plus, Ctrl+minus and Ctrl+0, from 50 % to 400 %. The
// level lasts for the run and applies to every window loaded afterwards.

namespace kestrava::runtime {

inline constexpr int kNormalZoom = 100;

// The level `steps` zoom steps above (negative: below) `percent`; step 0
// goes back to 100 %. Stays within 50 % and 400 %.
int zoomedBy(int percent, int steps);

}  // namespace kestrava::runtime
