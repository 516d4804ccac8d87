// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The sample menu picture: a 645 x 377 baseline JPEG drawn by make_menu_picture.py.

#include <cstddef>
#include <cstdint>

namespace kestrava::forms::testing {

extern const std::uint8_t kMenuPictureJpeg[];
extern const std::size_t kMenuPictureJpegSize;

}  // namespace kestrava::forms::testing
