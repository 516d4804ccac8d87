// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/control_type.h"

#include "forms/guid.h"

namespace kestrava::forms {

// Gives the lower-case name used in messages for each of the seven types. The switch has no
// default, so compilers that check switches over enums can warn when an enumerator is added
// without a case here.
std::string_view controlTypeName(ControlType type) {
    switch (type) {
        case ControlType::PictureBox: return "picture box";
        case ControlType::Label: return "label";
        case ControlType::TextBox: return "text box";
        case ControlType::Frame: return "frame";
        case ControlType::CommandButton: return "command button";
        case ControlType::Window: return "window";
        case ControlType::OleContainer: return "OLE container";
    }
    // Reached only for a value outside the seven enumerators, such as a ControlType cast from a
    // byte that controlTypeFromByte would have refused.
    return "unknown";
}

// The window type returns kWindowTypeGuid, the same constant the stream header uses, rather than a
// literal of its own.
std::string_view controlTypeClassId(ControlType type) {
    switch (type) {
        case ControlType::PictureBox: return "{33AD4ED3-6699-11CF-B70C-00AA0060D393}";
        case ControlType::Label: return "{33AD4EDA-6699-11CF-B70C-00AA0060D393}";
        case ControlType::TextBox: return "{33AD4EE2-6699-11CF-B70C-00AA0060D393}";
        case ControlType::Frame: return "{33AD4EEA-6699-11CF-B70C-00AA0060D393}";
        case ControlType::CommandButton: return "{33AD4EF2-6699-11CF-B70C-00AA0060D393}";
        case ControlType::Window: return kWindowTypeGuid;
        case ControlType::OleContainer: return "{33AD5002-6699-11CF-B70C-00AA0060D393}";
    }
    // A value outside the enumerators gives an empty view here, not a name.
    return {};
}

}  // namespace kestrava::forms
