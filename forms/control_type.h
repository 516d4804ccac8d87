// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The seven control type bytes of a window description record.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrava::forms {

enum class ControlType : std::uint8_t {
    PictureBox = 0x00,
    Label = 0x01,
    TextBox = 0x02,
    Frame = 0x03,
    CommandButton = 0x04,
    Window = 0x0D,
    OleContainer = 0x26,
};

constexpr std::optional<ControlType> controlTypeFromByte(std::uint8_t byte) {
    switch (byte) {
        case 0x00: return ControlType::PictureBox;
        case 0x01: return ControlType::Label;
        case 0x02: return ControlType::TextBox;
        case 0x03: return ControlType::Frame;
        case 0x04: return ControlType::CommandButton;
        case 0x0D: return ControlType::Window;
        case 0x26: return ControlType::OleContainer;
        default: return std::nullopt;
    }
}
std::string_view controlTypeName(ControlType type);
// Class identifier of the type as listed in the control tables, e.g. "{33AD4EDA-...}".
std::string_view controlTypeClassId(ControlType type);

}  // namespace kestrava::forms
