// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Property opcodes per control type, as the description streams store them.
// The rows of forms/property_tables.cpp name these; the opcodes of settings
// that change nothing shown stand only there.

#include <cstdint>

namespace kestrava::forms::opcodes {

namespace window {
inline constexpr std::uint8_t kCaption = 0x01, kBackColour = 0x03, kPicture = 0x21, kBorderStyle = 0x22,
                              kIcon = 0x23, kLinkTopic = 0x24, kMaxButton = 0x26, kMinButton = 0x27,
                              kKeyPreview = 0x31, kClientRect = 0x35, kTaskbar = 0x44, kStartUpPosition = 0x46;
}
// The values of the window's start-up position.
namespace start_up_position {
inline constexpr std::uint8_t kManual = 0, kCentreOwner = 1, kCentreScreen = 2, kDefault = 3;
}
namespace label {
inline constexpr std::uint8_t kRect = 0x05, kTabIndex = 0x12, kBackStyle = 0x1F;
}
namespace text_box {
inline constexpr std::uint8_t kBackColour = 0x02, kForeColour = 0x03, kRect = 0x04, kText = 0x0B,
                              kTabIndex = 0x12, kMultiLine = 0x17, kScrollBars = 0x18, kLocked = 0x2D,
                              kFont = 0x2E, kRightToLeft = 0x32;
}
namespace frame {
inline constexpr std::uint8_t kCaption = 0x01, kBackColour = 0x03, kForeColour = 0x04, kRect = 0x05,
                              kTabIndex = 0x12;
}
namespace button {
inline constexpr std::uint8_t kCaption = 0x01, kBackColour = 0x03, kRect = 0x04, kTabIndex = 0x11,
                              kCancel = 0x14, kStyle = 0x29;
}
namespace picture_box {
inline constexpr std::uint8_t kIndex = 0x02, kRect = 0x05, kTabIndex = 0x12;
}
namespace ole {
inline constexpr std::uint8_t kRect = 0x03, kTabIndex = 0x0F, kClassName = 0x11, kObjectData = 0x2D;
}

}  // namespace kestrava::forms::opcodes
