// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program image compiled from the book's content: the window directory
// (15 entries of 80 bytes at offset 0), then the fifteen window description
// streams, each on a 4-byte boundary. Linked into the executable.

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace kestrava::content {

inline constexpr std::size_t kDirectoryOffset = 0;
inline constexpr std::uint32_t kWindowCount = 15;

Bytes programImage();

}  // namespace kestrava::content
