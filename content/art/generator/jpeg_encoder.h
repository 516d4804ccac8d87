// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Encodes the menu picture as the baseline JPEG file the main window stores:
// JFIF 1.02 at 72 dots per inch, three components at full resolution
// (1x1 sampling), a restart interval of 81 coded units (one row of blocks),
// an Adobe APP14 (transform 1, YCbCr), an sRGB profile in APP2 and an image
// resource block in APP13; padded inside the APP13 to an exact length.

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrava::art {

struct EncodedPicture {
    std::vector<std::uint8_t> bytes;
    int quality = 0;
    std::size_t padding = 0;
};

// The picture at the highest quality whose file is no longer than
// `exactSize`, padded to exactly that length; nothing when the gap is odd
// (the padding grows in steps of two) or larger than one segment holds.
std::optional<EncodedPicture> encodeExactSize(const QImage& image, std::size_t exactSize);

}  // namespace kestrava::art
