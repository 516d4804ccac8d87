// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The bitmap that a presentation picture's metafile draws: the records are
// read in order and the first device-independent bitmap that one of them
// draws (DIBBITBLT, DIBSTRETCHBLT or STRETCHDIB) is decoded to RGB pixels.
// Uncompressed bitmaps of 1, 4, 8 (with their colour table), 24 or 32 bits
// per pixel, stored bottom-up or top-down, are understood.

#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"

namespace kestrava::media {

struct RgbBitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // red, green, blue per pixel; rows top first
};

// Offsets in rejections count from the start of `metafile`.
Result<RgbBitmap> decodeMetafileBitmap(Bytes metafile);

// The bitmap of the presentation picture cached in an embedded object's
// compound file. Only the presentation stream is read, so an object whose
// other streams are damaged still shows its picture.
Result<RgbBitmap> presentedBitmap(Bytes compoundFile);

}  // namespace kestrava::media
