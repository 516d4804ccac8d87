// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Writes an icon file (.ico): the directory, then per image a 40-byte bitmap
// header (height doubled for the mask), the 16-entry palette, the 4-bit
// colour rows bottom-up and the 1-bit transparency mask bottom-up, every row
// padded to four bytes.

#include <cstdint>
#include <vector>

#include "pixel_art.h"

namespace kestrava::art {

std::vector<std::uint8_t> iconFile(const IconArt& art);

}  // namespace kestrava::art
