// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window icon is kept as text pixel art: a palette of sixteen colours,
// one letter each, then each image as rows of letters. The letter '.' is a
// transparent pixel (palette index 0 under a set mask bit). Layout:
//
//   palette
//   K 000000        (sixteen lines: letter, RRGGBB; the first is index 0)
//   ...
//   image 32        (then 32 rows of 32 letters)
//   ...
//   image 16        (then 16 rows of 16 letters)
//
// Lines starting with '#' and empty lines are ignored.

#include <QImage>
#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrava::art {

inline constexpr char kTransparentLetter = '.';

struct IconImage {
    int size = 0;                          // width and height in pixels
    std::vector<std::uint8_t> indices;     // palette index per pixel, rows top to bottom
    std::vector<bool> transparent;         // mask per pixel, same order
};

struct IconArt {
    std::array<QRgb, 16> palette{};
    std::vector<IconImage> images;         // in file order
};

// The parsed art, or nothing with `error` telling the line and what is wrong.
std::optional<IconArt> parseIconArt(const QString& text, QString* error);

// One image as ARGB32 with transparent pixels at alpha 0.
QImage toImage(const IconArt& art, const IconImage& image);

}  // namespace kestrava::art
