// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program image compiled from the book's content: the window directory
// (an entry of 80 bytes a window class, at the image's start), then the
// window description streams, each on a 4-byte boundary. Linked into the executable.

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"
#include "content/window_classes.h"
#include "forms/directory.h"

namespace kestrava::content {

inline constexpr std::size_t kDirectoryOffset = forms::kImageDirectoryOffset;
inline constexpr std::uint32_t kWindowCount = window_classes::kClassCount;

Bytes programImage();

}  // namespace kestrava::content
