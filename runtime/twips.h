// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Twips and logical pixels: 15 twips to the pixel (1440 to the inch at 96
// dots per inch). Qt's high-DPI scaling maps logical pixels to the device,
// so pictures drawn in pixels and controls placed in twips stay aligned.

#include <cmath>

namespace kestrava::runtime {

inline constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline float pixelsToTwips(int pixels) { return static_cast<float>(pixels) * kTwipsPerPixel; }

}  // namespace kestrava::runtime
