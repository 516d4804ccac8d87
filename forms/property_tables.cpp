// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>

#include "forms/opcodes.h"
#include "forms/properties.h"
#include "forms/property_walk.h"

namespace kestrava::forms {
namespace {

using E = Encoding;
namespace op = opcodes;

// Each row gives an opcode, its value's encoding, a name for messages and a keyword. A row with an
// empty keyword can never be found by findPropertyByKeyword. An opcode should appear once per
// table, because kOpcodeIndex keeps only the last row written for an opcode.
constexpr std::array kWindow = {
    PropertyInfo{op::window::kCaption, E::String, "caption", "caption"},
    PropertyInfo{op::window::kBackColour, E::Colour, "back colour", "back-colour"},
    PropertyInfo{0x19, E::Number16, "setting", ""},
    PropertyInfo{0x42, E::Small, "setting", ""},
    PropertyInfo{op::window::kPicture, E::Picture, "picture", "picture"},
    PropertyInfo{op::window::kBorderStyle, E::Small, "border style", "border-style"},
    PropertyInfo{op::window::kIcon, E::Picture, "icon", "icon"},
    PropertyInfo{op::window::kLinkTopic, E::String, "link topic", "link-topic"},
    PropertyInfo{op::window::kMaxButton, E::OnOff, "maximise button", "max-button"},
    PropertyInfo{op::window::kMinButton, E::OnOff, "minimise button", "min-button"},
    PropertyInfo{op::window::kKeyPreview, E::OnOff, "key preview", "key-preview"},
    PropertyInfo{op::window::kClientRect, E::WindowRect, "client rectangle", "client"},
    PropertyInfo{op::window::kTaskbar, E::OnOff, "task-bar button", "task-bar"},
    PropertyInfo{op::window::kStartUpPosition, E::Small, "start-up position", "start-up-position"},
};

constexpr std::array kLabel = {
    PropertyInfo{op::label::kRect, E::ControlRect, "rectangle", "rect"},
    PropertyInfo{op::label::kTabIndex, E::Number16, "tab index", "tab-index"},
    PropertyInfo{op::label::kBackStyle, E::Small, "back style", "back-style"},
};

constexpr std::array kTextBox = {
    PropertyInfo{op::text_box::kBackColour, E::Colour, "back colour", "back-colour"},
    PropertyInfo{op::text_box::kForeColour, E::Colour, "fore colour", "fore-colour"},
    PropertyInfo{op::text_box::kRect, E::ControlRect, "rectangle", "rect"},
    PropertyInfo{0x0A, E::Small, "setting", ""},
    PropertyInfo{op::text_box::kText, E::String, "text", "text"},
    PropertyInfo{op::text_box::kTabIndex, E::Number16, "tab index", "tab-index"},
    PropertyInfo{op::text_box::kMultiLine, E::OnOff, "multi-line", ""},
    PropertyInfo{op::text_box::kScrollBars, E::Small, "scroll bars", "scroll-bars"},
    PropertyInfo{0x24, E::Small, "setting", ""},
    PropertyInfo{op::text_box::kLocked, E::OnOff, "locked", ""},
    PropertyInfo{op::text_box::kFont, E::Font, "font", "font"},
    PropertyInfo{op::text_box::kRightToLeft, E::OnOff, "right-to-left", ""},
};

constexpr std::array kFrame = {
    PropertyInfo{op::frame::kCaption, E::String, "caption", "caption"},
    PropertyInfo{op::frame::kBackColour, E::Colour, "back colour", "back-colour"},
    PropertyInfo{op::frame::kForeColour, E::Colour, "fore colour", "fore-colour"},
    PropertyInfo{op::frame::kRect, E::ControlRect, "rectangle", "rect"},
    PropertyInfo{op::frame::kTabIndex, E::Number16, "tab index", "tab-index"},
    PropertyInfo{0x18, E::Small, "setting", ""},
};

constexpr std::array kCommandButton = {
    PropertyInfo{op::button::kCaption, E::String, "caption", "caption"},
    PropertyInfo{op::button::kBackColour, E::Colour, "back colour", "back-colour"},
    PropertyInfo{op::button::kRect, E::ControlRect, "rectangle", "rect"},
    PropertyInfo{op::button::kTabIndex, E::Number16, "tab index", "tab-index"},
    PropertyInfo{op::button::kCancel, E::OnOff, "cancel", "cancel"},
    PropertyInfo{op::button::kStyle, E::Small, "style", "style"},
};

// Opcode bytes are looked up per type, so 0x42 can have a row here and in kWindow, and 0x24 here
// and in kTextBox, each with its own encoding.
constexpr std::array kPictureBox = {
    PropertyInfo{op::picture_box::kIndex, E::Number16, "index", "index"},
    PropertyInfo{op::picture_box::kRect, E::ControlRect, "rectangle", "rect"},
    PropertyInfo{op::picture_box::kTabIndex, E::Number16, "tab index", "tab-index"},
    PropertyInfo{0x1A, E::Number16, "setting", ""},
    PropertyInfo{0x42, E::Small, "setting", ""},
    PropertyInfo{0x24, E::Small, "setting", ""},
    PropertyInfo{0x2D, E::Small, "setting", ""},
};

constexpr std::array kOleContainer = {
    PropertyInfo{op::ole::kRect, E::ControlRect, "rectangle", "rect"},
    PropertyInfo{op::ole::kTabIndex, E::Number16, "tab index", "tab-index"},
    PropertyInfo{op::ole::kClassName, E::String, "class name", "class-name"},
    PropertyInfo{op::ole::kObjectData, E::ObjectData, "object data", "object"},
};

// Every ControlType enumerator has a case; any other value reaching the end gets an empty table,
// so lookups for it find nothing.
constexpr std::span<const PropertyInfo> tableOf(ControlType type) {
    switch (type) {
        case ControlType::Window: return kWindow;
        case ControlType::Label: return kLabel;
        case ControlType::TextBox: return kTextBox;
        case ControlType::Frame: return kFrame;
        case ControlType::CommandButton: return kCommandButton;
        case ControlType::PictureBox: return kPictureBox;
        case ControlType::OleContainer: return kOleContainer;
    }
    return {};
}

// Only the types listed here are entered in the lookup arrays below. A type added to tableOf but
// not here gets no rows in them, so findProperty and the reader would treat all its opcodes as
// unknown.
constexpr ControlType kTypes[] = {ControlType::PictureBox, ControlType::Label, ControlType::TextBox,
                                  ControlType::Frame, ControlType::CommandButton, ControlType::Window,
                                  ControlType::OleContainer};

// For every type byte and opcode: the row's position in its table plus one, or
// 0 when the type has no such opcode. Decoding looks opcodes up here.
using OpcodeIndex = std::array<std::array<std::uint8_t, 256>, kTypeBytes>;
// Built once, at compile time. A row's position plus one is stored in a byte, so no table may
// exceed 255 rows. For a Label's tab index, at row 1, the stored value is 2, and findProperty
// subtracts the 1 again.
constexpr OpcodeIndex kOpcodeIndex = [] {
    OpcodeIndex index{};
    for (ControlType type : kTypes) {
        const auto table = tableOf(type);
        for (std::size_t row = 0; row < table.size(); ++row) {
            index[static_cast<std::uint8_t>(type)][table[row].opcode] = static_cast<std::uint8_t>(row + 1);
        }
    }
    return index;
}();

// The table of every type byte, empty for bytes that are no type.
constexpr std::array<std::span<const PropertyInfo>, kTypeBytes> kTablesByByte = [] {
    // Maps a type byte straight to its table, so findProperty can turn a stored row number into a
    // row without going through the switch in tableOf.
    std::array<std::span<const PropertyInfo>, kTypeBytes> tables{};
    for (ControlType type : kTypes) tables[static_cast<std::uint8_t>(type)] = tableOf(type);
    return tables;
}();

}  // namespace

// The reader's per-value lookup.
constinit const std::array<OpcodeEncodings, kTypeBytes + 1> kOpcodeEncodings = [] {
    // The extra last row is never written and stays all zero; opcodeEncodings sends every
    // out-of-range type byte there, so each of their opcodes reads as "no such opcode". Values are
    // stored as encoding plus one, matching entry().
    std::array<OpcodeEncodings, kTypeBytes + 1> tables{};
    for (ControlType type : kTypes) {
        for (const PropertyInfo& row : tableOf(type)) {
            tables[static_cast<std::uint8_t>(type)][row.opcode] = static_cast<std::uint8_t>(row.encoding) + 1;
        }
    }
    return tables;
}();

// Rows come back in table order, the order used to build kOpcodeIndex.
std::span<const PropertyInfo> propertyTable(ControlType type) { return tableOf(type); }

const PropertyInfo* findProperty(ControlType type, std::uint8_t opcode) {
    const auto typeByte = static_cast<std::uint8_t>(type);
    // A type byte outside the arrays has no rows, so it gives null before any index is read.
    if (typeByte >= kTypeBytes) return nullptr;
    const std::uint8_t row = kOpcodeIndex[typeByte][opcode];
    // A stored 0 means the type has no such opcode; any other value is the row's position plus
    // one.
    return row == 0 ? nullptr : &kTablesByByte[typeByte][row - 1];
}

const PropertyInfo* findPropertyByKeyword(ControlType type, std::string_view keyword) {
    // An empty keyword returns null at once, so rows that have no keyword never match; otherwise
    // the first row in table order with an equal keyword wins.
    if (keyword.empty()) return nullptr;
    for (const PropertyInfo& row : tableOf(type))
        if (row.keyword == keyword) return &row;
    return nullptr;
}

// Takes the first property with the opcode in list order, so later duplicates are never seen. The
// pointer refers into the caller's storage and is null when the opcode is absent.
const Value* findValue(std::span<const Property> properties, std::uint8_t opcode) {
    for (const Property& property : properties) {
        if (property.opcode == opcode) return &property.value;
    }
    return nullptr;
}

}  // namespace kestrava::forms
