// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Stored colours: 0x00BBGGRR, red in the lowest byte. A value with the top
// bit set names a system colour by its index in the low byte.

#include <cstdint>

#include <QColor>

namespace kestrava::runtime {

QColor colourFromStored(std::uint32_t bgr);

// The system colours the control types take by default.
namespace system_colour {
inline constexpr std::uint32_t kWindowBackground = 0x80000005;
inline constexpr std::uint32_t kWindowText = 0x80000008;
inline constexpr std::uint32_t kButtonFace = 0x8000000F;
inline constexpr std::uint32_t kButtonText = 0x80000012;
}  // namespace system_colour

}  // namespace kestrava::runtime
