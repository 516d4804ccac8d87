#include <array>

#include "forms/properties.h"
#include "forms/property_walk.h"

namespace kestrava::forms {
namespace {

using E = Encoding;

constexpr std::array kWindow = {
    PropertyInfo{0x01, E::String, "caption"},
    PropertyInfo{0x03, E::Colour, "back colour"},
    PropertyInfo{0x19, E::Number16, "setting"},
    PropertyInfo{0x42, E::Small, "setting"},
    PropertyInfo{0x21, E::Picture, "picture"},
    PropertyInfo{0x22, E::Small, "border style"},
    PropertyInfo{0x23, E::Picture, "icon"},
    PropertyInfo{0x24, E::String, "link topic"},
    PropertyInfo{0x26, E::OnOff, "maximise button"},
    PropertyInfo{0x27, E::OnOff, "minimise button"},
    PropertyInfo{0x31, E::OnOff, "key preview"},
    PropertyInfo{0x35, E::WindowRect, "client rectangle"},
    PropertyInfo{0x44, E::OnOff, "task-bar button"},
    PropertyInfo{0x46, E::Small, "start-up position"},
};

constexpr std::array kLabel = {
    PropertyInfo{0x05, E::ControlRect, "rectangle"},
    PropertyInfo{0x12, E::Number16, "tab index"},
    PropertyInfo{0x1F, E::Small, "back style"},
};

constexpr std::array kTextBox = {
    PropertyInfo{0x02, E::Colour, "back colour"},
    PropertyInfo{0x03, E::Colour, "fore colour"},
    PropertyInfo{0x04, E::ControlRect, "rectangle"},
    PropertyInfo{0x0A, E::Small, "setting"},
    PropertyInfo{0x0B, E::String, "text"},
    PropertyInfo{0x12, E::Number16, "tab index"},
    PropertyInfo{0x17, E::OnOff, "multi-line"},
    PropertyInfo{0x18, E::Small, "scroll bars"},
    PropertyInfo{0x24, E::Small, "setting"},
    PropertyInfo{0x2D, E::OnOff, "locked"},
    PropertyInfo{0x2E, E::Font, "font"},
    PropertyInfo{0x32, E::OnOff, "right-to-left"},
};

constexpr std::array kFrame = {
    PropertyInfo{0x01, E::String, "caption"},
    PropertyInfo{0x03, E::Colour, "back colour"},
    PropertyInfo{0x04, E::Colour, "fore colour"},
    PropertyInfo{0x05, E::ControlRect, "rectangle"},
    PropertyInfo{0x12, E::Number16, "tab index"},
    PropertyInfo{0x18, E::Small, "setting"},
};

constexpr std::array kCommandButton = {
    PropertyInfo{0x01, E::String, "caption"},
    PropertyInfo{0x03, E::Colour, "back colour"},
    PropertyInfo{0x04, E::ControlRect, "rectangle"},
    PropertyInfo{0x11, E::Number16, "tab index"},
    PropertyInfo{0x14, E::OnOff, "cancel"},
    PropertyInfo{0x29, E::Small, "style"},
};

constexpr std::array kPictureBox = {
    PropertyInfo{0x02, E::Number16, "index"},
    PropertyInfo{0x05, E::ControlRect, "rectangle"},
    PropertyInfo{0x12, E::Number16, "tab index"},
    PropertyInfo{0x1A, E::Number16, "setting"},
    PropertyInfo{0x42, E::Small, "setting"},
    PropertyInfo{0x24, E::Small, "setting"},
    PropertyInfo{0x2D, E::Small, "setting"},
};

constexpr std::array kOleContainer = {
    PropertyInfo{0x03, E::ControlRect, "rectangle"},
    PropertyInfo{0x0F, E::Number16, "tab index"},
    PropertyInfo{0x11, E::String, "class name"},
    PropertyInfo{0x2D, E::ObjectData, "object data"},
};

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

constexpr ControlType kTypes[] = {ControlType::PictureBox, ControlType::Label, ControlType::TextBox,
                                  ControlType::Frame, ControlType::CommandButton, ControlType::Window,
                                  ControlType::OleContainer};

// For every type byte and opcode: the row's position in its table plus one, or
// 0 when the type has no such opcode. Decoding looks opcodes up here.
using OpcodeIndex = std::array<std::array<std::uint8_t, 256>, kTypeBytes>;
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
    std::array<std::span<const PropertyInfo>, kTypeBytes> tables{};
    for (ControlType type : kTypes) tables[static_cast<std::uint8_t>(type)] = tableOf(type);
    return tables;
}();

}  // namespace

// The reader's per-value lookup.
constinit const std::array<OpcodeEncodings, kTypeBytes + 1> kOpcodeEncodings = [] {
    std::array<OpcodeEncodings, kTypeBytes + 1> tables{};
    for (ControlType type : kTypes) {
        for (const PropertyInfo& row : tableOf(type)) {
            tables[static_cast<std::uint8_t>(type)][row.opcode] = static_cast<std::uint8_t>(row.encoding) + 1;
        }
    }
    return tables;
}();

std::span<const PropertyInfo> propertyTable(ControlType type) { return tableOf(type); }

const PropertyInfo* findProperty(ControlType type, std::uint8_t opcode) {
    const auto typeByte = static_cast<std::uint8_t>(type);
    if (typeByte >= kTypeBytes) return nullptr;
    const std::uint8_t row = kOpcodeIndex[typeByte][opcode];
    return row == 0 ? nullptr : &kTablesByByte[typeByte][row - 1];
}

const Value* findValue(const std::vector<Property>& properties, std::uint8_t opcode) {
    return findValue(std::span<const Property>(properties), opcode);
}

const Value* findValue(std::span<const Property> properties, std::uint8_t opcode) {
    for (const Property& property : properties) {
        if (property.opcode == opcode) return &property.value;
    }
    return nullptr;
}

}  // namespace kestrava::forms
