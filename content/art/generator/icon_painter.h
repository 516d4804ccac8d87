// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window icon drawn as shapes rather than pixels, for the large sizes of
// a desktop icon theme: the same open book under a golden eight-pointed star
// as the pixel art, in the art's palette, laid out on the art's 32-unit grid
// and drawn smoothly at any size.

#include <QImage>

#include "pixel_art.h"

namespace kestrava::art {

// The icon `size` pixels square, transparent around the drawing.
QImage paintLargeIcon(const IconArt& art, int size);

}  // namespace kestrava::art
