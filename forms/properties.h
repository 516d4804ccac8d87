// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Property values of a control record: encodings and per-type opcode tables.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/bytes.h"
#include "base/image_kind.h"
#include "forms/control_type.h"
#include "base/result.h"

namespace kestrava::forms {

enum class Encoding {
    String,       // u16 n, n bytes of code page 1256, zero byte
    Colour,       // u32 0x00BBGGRR
    ControlRect,  // 4 x i16 twips
    WindowRect,   // 4 x i32 twips
    OnOff,        // 1 byte, 0x00 off, 0xFF on
    Small,        // 1 byte
    Number16,     // u16
    Picture,      // u32 n, 6C 74 00 00, u32 n-8, image
    Font,         // persisted font
    ObjectData,   // 24-byte OLE object header, then the compound file
};

struct PropertyInfo {
    std::uint8_t opcode;
    Encoding encoding;
    std::string_view name;     // e.g. "caption", "tab index", "setting"
    std::string_view keyword;  // in window descriptions, e.g. "tab-index"; empty: written "setting 0xNN"
};

// The opcode table of a control type in stored order; the named opcodes are
// those of forms/opcodes.h.
std::span<const PropertyInfo> propertyTable(ControlType type);
const PropertyInfo* findProperty(ControlType type, std::uint8_t opcode);
// The row whose description keyword is `keyword`; nullptr for none (and for "").
const PropertyInfo* findPropertyByKeyword(ControlType type, std::string_view keyword);

// Value types; every byte range is a view into the stream.
struct Text { Bytes bytes; friend bool operator==(const Text& a, const Text& b) { return std::equal(a.bytes.begin(), a.bytes.end(), b.bytes.begin(), b.bytes.end()); } };
struct Colour { std::uint32_t bgr = 0; friend bool operator==(const Colour&, const Colour&) = default; };
struct ControlRect { std::int16_t left = 0, top = 0, width = 0, height = 0; friend bool operator==(const ControlRect&, const ControlRect&) = default; };
struct WindowRect { std::int32_t left = 0, top = 0, width = 0, height = 0; friend bool operator==(const WindowRect&, const WindowRect&) = default; };
struct OnOff { std::uint8_t raw = 0; bool on() const { return raw != 0; } friend bool operator==(const OnOff&, const OnOff&) = default; };
struct Small { std::uint8_t value = 0; friend bool operator==(const Small&, const Small&) = default; };
struct Number16 { std::uint16_t value = 0; friend bool operator==(const Number16&, const Number16&) = default; };

using kestrava::ImageKind;
struct Picture {
    ImageKind kind = ImageKind::Other;
    Bytes image;
    friend bool operator==(const Picture& a, const Picture& b) { return a.kind == b.kind && std::equal(a.image.begin(), a.image.end(), b.image.begin(), b.image.end()); }
};

struct Font {
    std::uint16_t charset = 0;
    std::uint8_t style = 0;
    std::uint16_t weight = 0;
    std::uint32_t sizeTimes10000 = 0;
    std::string_view name;
    friend bool operator==(const Font&, const Font&) = default;
};

struct ObjectData {
    std::uint64_t firstTime = 0;   // FILETIME
    std::uint64_t secondTime = 0;  // FILETIME, equals the compound file root's modification time
    std::uint16_t reserved = 0;
    Bytes compoundFile;            // data length bytes
    friend bool operator==(const ObjectData& a, const ObjectData& b) {
        return a.firstTime == b.firstTime && a.secondTime == b.secondTime && a.reserved == b.reserved &&
               std::equal(a.compoundFile.begin(), a.compoundFile.end(), b.compoundFile.begin(), b.compoundFile.end());
    }
};

using Value = std::variant<Text, Colour, ControlRect, WindowRect, OnOff, Small, Number16, Picture, Font, ObjectData>;

struct Property {
    std::uint8_t opcode = 0;
    Value value;

    Property() = default;
    // The value is built in its place: `value` may be one of Value's
    // alternatives or a Value.
    template <class V>
    Property(std::uint8_t opcode, V&& value) : opcode(opcode), value(std::forward<V>(value)) {}

    friend bool operator==(const Property&, const Property&) = default;
};

// Looks up a decoded value by opcode; nullptr when the record does not store it.
const Value* findValue(std::span<const Property> properties, std::uint8_t opcode);

}  // namespace kestrava::forms
