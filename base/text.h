// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Small pieces of text for messages: numbers in hex and names made printable.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace kestrava {

// "0x" and `digits` upper-case hex digits: hex(0x1F, 2) is "0x1F".
std::string hex(std::uint64_t value, unsigned digits);
inline std::string hexByte(std::uint8_t value) { return hex(value, 2); }
inline std::string hex32(std::uint32_t value) { return hex(value, 8); }

// UTF-16 text as UTF-8; a lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

// A stored name as ASCII: printable characters as they are, every other one
// as a backslash and its decimal code ("\1Ole").
std::string printableName(std::u16string_view name);
std::string printableName(Bytes name);

}  // namespace kestrava
