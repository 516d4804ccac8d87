// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The header before an embedded object's data where a control stores it (an
// OLE container's object data): a u16 that holds the header's own size, then
// the fields below, by offset after that u16.

#include <cstddef>
#include <cstdint>

namespace kestrava::object_header {

inline constexpr std::uint16_t kSize = 24;    // the whole header, its first u16 included
inline constexpr std::size_t kSizeField = 2;  // that u16
inline constexpr std::size_t kDataLength = 0;  // u32, the bytes of data after the header
inline constexpr std::size_t kFirstTime = 4;   // u64, a FILETIME
inline constexpr std::size_t kSecondTime = 12;  // u64, a FILETIME
inline constexpr std::size_t kReserved = 20;   // u16
inline constexpr std::size_t kRest = kSize - kSizeField;

}  // namespace kestrava::object_header
