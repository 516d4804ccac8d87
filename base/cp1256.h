// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The Arabic Windows code page 1256, in which the window description streams
// store their texts: every one of its 256 bytes stands for one character of
// the Basic Multilingual Plane, so a stored text decodes to as many UTF-16
// units as it has bytes.

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace kestrava {

// The character of one byte.
char16_t cp1256Char(std::uint8_t byte);

// The byte of one character; nothing for a character the code page lacks.
std::optional<std::uint8_t> cp1256Byte(char16_t c);

// A stored text as UTF-16, each CR LF (the stored line end) as one LF.
std::u16string fromCp1256(Bytes stored);

}  // namespace kestrava
