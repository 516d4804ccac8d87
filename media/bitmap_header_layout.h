// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The bitmap information header (40 bytes) before a device-independent
// bitmap's palette and pixels: its fields by offset, for the presentation
// picture's writer and the metafile's bitmap reader.

#include <cstddef>

namespace kestrava::media::bitmap_header {

inline constexpr std::size_t kSize = 40;
inline constexpr std::size_t kHeaderSize = 0;    // u32, kSize or more
inline constexpr std::size_t kWidth = 4;         // i32
inline constexpr std::size_t kHeight = 8;        // i32, negative: top row first
inline constexpr std::size_t kPlanes = 12;       // u16
inline constexpr std::size_t kBitsPerPixel = 14;  // u16
inline constexpr std::size_t kCompression = 16;  // u32
inline constexpr std::size_t kColoursUsed = 32;  // u32

}  // namespace kestrava::media::bitmap_header
