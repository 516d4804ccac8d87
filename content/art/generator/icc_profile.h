// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A compact ICC version 2 display profile for sRGB (D50-adapted primaries,
// the sRGB tone curve as a 1024-entry table), carried in the picture's APP2.

#include <cstdint>
#include <vector>

namespace kestrava::art {

std::vector<std::uint8_t> srgbIccProfile();

}  // namespace kestrava::art
