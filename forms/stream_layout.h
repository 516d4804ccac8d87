// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Fixed offsets, byte values and limits of a window description stream,
// shared by its reader and its writer.

#include <array>
#include <cstdint>

#include "forms/guid.h"

namespace kestrava::forms {

inline constexpr std::array<std::uint8_t, 4> kMagic = {0xFF, 0xCC, 0x31, 0x00};
inline constexpr std::size_t kHighestIdOffset = 4;
inline constexpr std::size_t kWindowGuidOffset = 5;
inline constexpr std::size_t kInterfaceGuidOffset = 21;
inline constexpr std::size_t kWindowTypeGuidOffset = 37;
inline constexpr std::size_t kReservedOffset = 53;
inline constexpr std::size_t kReservedSize = 36;
inline constexpr std::size_t kRemainingLengthOffset = 89;

inline constexpr std::size_t kIdOffset = 4;  // within a record
inline constexpr std::uint8_t kRecordTerminator = 0xFF;
inline constexpr std::uint32_t kIndexFlag = 0x80000000u;
// Length, id, name length, the name's zero, type byte and terminator.
inline constexpr std::size_t kRecordMinimum = 4 + 1 + 2 + 1 + 1 + 1;
inline constexpr std::size_t kIndexedRecordMinimum = kRecordMinimum + 2;

inline constexpr std::uint8_t kFirstChild = 0x01;
inline constexpr std::uint8_t kCloseContainer = 0x02;
inline constexpr std::uint8_t kNextSibling = 0x03;
inline constexpr std::uint8_t kEndOfStream = 0x04;

// Containers deeper than this are refused: the program nests four deep, and a
// bound keeps every walk over a record tree within a small stack.
inline constexpr std::size_t kMaxNesting = 64;

}  // namespace kestrava::forms
