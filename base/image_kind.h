// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Telling the kinds of image a window stores apart by their first bytes.

#include "base/bytes.h"

namespace kestrava {

enum class ImageKind { Jpeg, Icon, Other };

// FF D8 starts a JPEG file, 00 00 01 00 an icon file.
inline ImageKind imageKindOf(const std::uint8_t* image, std::size_t size) {
    if (size >= 2 && image[0] == 0xFF && image[1] == 0xD8) return ImageKind::Jpeg;
    if (size >= 4 && image[0] == 0x00 && image[1] == 0x00 && image[2] == 0x01 && image[3] == 0x00)
        return ImageKind::Icon;
    return ImageKind::Other;
}
inline ImageKind imageKindOf(Bytes image) { return imageKindOf(image.data(), image.size()); }

}  // namespace kestrava
