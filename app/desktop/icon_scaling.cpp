// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/desktop/icon_scaling.h"

namespace kestrava::desktop {

QImage iconAtSize(const QList<QImage>& images, int size) {
    const QImage* source = nullptr;
    for (const QImage& image : images) {
        const int side = image.width();
        // Keeps the widest square image whose side divides size, and the first of equal widths.
        // With sides 2, 4 and 3 and size 12, side 4 wins.
        if (side > 0 && image.height() == side && size % side == 0 && (!source || side > source->width()))
            source = &image;
    }
    if (!source) return {};
    // Converted so that each scanline reads as 32-bit QRgb values.
    const QImage pixels = source->convertToFormat(QImage::Format_ARGB32);
    const int factor = size / pixels.width();
    QImage scaled(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        // With factor 3, result rows 0 to 2 copy source row 0, and columns go the same way.
        const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(y / factor));
        auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < size; ++x) to[x] = from[x / factor];
    }
    return scaled;
}

}  // namespace kestrava::desktop
