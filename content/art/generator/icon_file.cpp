// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "icon_file.h"

namespace kestrava::art {
namespace {

// Writes the low 16 bits little-endian, as the icon and bitmap headers require.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::uint32_t rowBytes(int size, int bitsPerPixel)
{
    // Bytes per row, rounded up to a multiple of four: a 32-pixel row takes 16 bytes at 4 bits and
    // 4 bytes at 1 bit.
    return static_cast<std::uint32_t>((size * bitsPerPixel + 31) / 32 * 4);
}

std::uint32_t pixelBytes(const IconImage& image)
{
    const auto rows = static_cast<std::uint32_t>(image.size);
    // Colour rows then mask rows, so a 32-pixel image needs 32 × 16 + 32 × 4 = 640 bytes.
    return rows * rowBytes(image.size, 4) + rows * rowBytes(image.size, 1);
}

void putImage(std::vector<std::uint8_t>& out, const IconArt& art, const IconImage& image)
{
    const auto size = static_cast<std::uint32_t>(image.size);
    put32(out, 40);
    put32(out, size);
    put32(out, size * 2);  // colour rows and mask rows
    put16(out, 1);         // planes
    put16(out, 4);         // bits per pixel
    put32(out, 0);         // no compression
    put32(out, pixelBytes(image));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);         // all 16 colours used
    put32(out, 0);
    // Palette entries go out as blue, green, red, zero. The directory counts 64 palette bytes, so
    // the palette must hold 16 colours for the sizes and offsets to match.
    for (QRgb colour : art.palette) {
        out.push_back(static_cast<std::uint8_t>(qBlue(colour)));
        out.push_back(static_cast<std::uint8_t>(qGreen(colour)));
        out.push_back(static_cast<std::uint8_t>(qRed(colour)));
        out.push_back(0);
    }
    const int n = image.size;
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes(n, 4), 0);
        for (int x = 0; x < n; ++x) {
            const std::uint8_t index = image.indices[static_cast<std::size_t>(y * n + x)];
            // Two pixels go in each byte, the even x in the high nibble, so every index must be
            // below 16.
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes(n, 1), 0);
        for (int x = 0; x < n; ++x) {
            if (image.transparent[static_cast<std::size_t>(y * n + x)])
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<std::uint8_t> iconFile(const IconArt& art)
{
    std::vector<std::uint8_t> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // icon
    put16(out, static_cast<std::uint32_t>(art.images.size()));
    // Image data starts after the 6-byte header and one 16-byte directory entry per image.
    auto offset = static_cast<std::uint32_t>(6 + 16 * art.images.size());
    for (const IconImage& image : art.images) {
        const std::uint32_t bytes = 40 + 64 + pixelBytes(image);
        // A width or height of 256 is stored as 0, because the field holds one byte.
        out.push_back(static_cast<std::uint8_t>(image.size == 256 ? 0 : image.size));
        out.push_back(static_cast<std::uint8_t>(image.size == 256 ? 0 : image.size));
        out.push_back(16);  // colours
        out.push_back(0);
        put16(out, 1);      // planes
        put16(out, 4);      // bits per pixel
        put32(out, bytes);
        put32(out, offset);
        offset += bytes;
    }
    // Images follow in directory order, so each one lands at the offset computed above.
    for (const IconImage& image : art.images)
        putImage(out, art, image);
    return out;
}

}  // namespace kestrava::art
