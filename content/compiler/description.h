// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The declarative description of one window: its directory fields, its GUIDs
// and its records in stream order, each with its properties in stored order.
//
//   window-class 1
//   class-size 0x580
//   guid {…}
//   interface {…}
//
//   record frmOptions window
//     caption "المقدمة"
//     client 2565 1455 8730 7065
//     record Frame3 frame
//       rect 120 6480 615 495
//       record OLE1 ole-container
//         object @recordings/frmOptions.wav first 2005-07-15T01:18:52.65Z second …
//
// Children are indented two spaces deeper than their container and follow its
// properties. "#" starts a comment line. Strings are UTF-8 and are stored in
// code page 1256; "@path" names a file relative to the content directory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/compiler/diagnostic.h"
#include "forms/control_type.h"
#include "forms/guid.h"
#include "forms/properties.h"

namespace kestrava::content {

struct FileReference {
    std::string path;  // relative to the content directory
    SourceLocation where;
};

struct InlineText {
    std::vector<std::uint8_t> cp1256;
};

struct FontValue {
    std::string name;
    std::uint16_t charset = 0;
    std::uint8_t style = 0;
    std::uint16_t weight = 0;
    std::uint32_t sizeTimes10000 = 0;
};

struct ObjectValue {
    FileReference recording;  // the RIFF WAVE file as stored
    std::uint64_t firstTime = 0;
    std::uint64_t secondTime = 0;
};

// A string is InlineText or a FileReference to a text; a picture a FileReference.
using PropertyValue = std::variant<InlineText, FileReference, forms::Colour, forms::ControlRect, forms::WindowRect,
                                   forms::OnOff, forms::Small, forms::Number16, FontValue, ObjectValue>;

struct PropertyLine {
    std::uint8_t opcode = 0;
    forms::Encoding encoding = forms::Encoding::Small;
    SourceLocation where;
    PropertyValue value;
};

struct RecordDescription {
    std::string name;
    forms::ControlType type = forms::ControlType::Window;
    std::optional<std::uint16_t> index;
    SourceLocation where;
    std::vector<PropertyLine> properties;  // in stored order
    std::vector<RecordDescription> children;
};

struct WindowDescription {
    std::string file;
    std::uint32_t classIndex = 0;
    std::uint32_t classSize = 0;
    forms::Guid windowGuid;
    forms::Guid interfaceGuid;
    RecordDescription root;
};

struct ParsedDescription {
    std::optional<WindowDescription> window;  // empty when there are errors
    std::vector<Diagnostic> errors;
};

ParsedDescription parseDescription(std::string_view text, const std::string& fileName);

// The description keyword of a control type ("text-box") and back.
std::string_view typeKeyword(forms::ControlType type);

}  // namespace kestrava::content
