// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/property_walk.h"

#include <string>

#include "base/text.h"
#include "forms/rules.h"

namespace kestrava::forms {
namespace value_walk {
namespace {

// Falls back to the opcode in hex when the type has no row for it.
std::string propertyName(ControlType type, std::uint8_t opcode) {
    const PropertyInfo* info = findProperty(type, opcode);
    return info ? std::string(info->name) : hexByte(opcode);
}

}  // namespace

// Rejections are built only when a rule is broken; out of line, they keep
// the walk small.
[[gnu::cold]] Rejection unknownOpcode(ControlType type, std::uint8_t opcode, std::size_t at) {
    // `at` is the offset of the opcode byte itself; the message names the opcode in hex and the
    // control type.
    return reject(rule::kUnknownOpcode, at,
                  "opcode " + hexByte(opcode) + " is not a property of a " + std::string(controlTypeName(type)));
}

[[gnu::cold]] Rejection pastEnd(ControlType type, std::uint8_t opcode, ReadFault fault) {
    // The rule and offset come from the fault that the cursor recorded at its first failed read,
    // and the message names the property.
    return reject(fault.rule, fault.offset,
                  "value of " + propertyName(type, opcode) + " reaches past the record's terminator");
}

[[gnu::cold]] Rejection stringTerminator(ControlType type, std::uint8_t opcode, std::size_t at) {
    return reject(rule::kStringTerminator, at,
                  propertyName(type, opcode) + " is not followed by a zero byte");
}

// `at` is the offset where the picture's value begins.
[[gnu::cold]] Rejection pictureTooShort(std::size_t at, std::uint32_t total) {
    return reject(rule::kPictureLength, at,
                  "picture of " + std::to_string(total) + " bytes cannot hold its tag and length");
}

[[gnu::cold]] Rejection pictureTag(std::size_t at) {
    return reject(rule::kPictureTag, at, "picture lacks the bytes 6C 74 00 00");
}

// `at` is the offset of the image-length field; `expected` is the total minus the 8-byte head.
[[gnu::cold]] Rejection pictureLength(std::size_t at, std::uint32_t imageLength, std::uint32_t expected) {
    return reject(rule::kPictureLength, at,
                  "image length " + std::to_string(imageLength) + " is not " + std::to_string(expected));
}

[[gnu::cold]] Rejection fontVersion(std::size_t at, std::uint8_t version) {
    // `at` is the offset of the version byte that was read.
    return reject(rule::kFontVersion, at, "font version " + std::to_string(version));
}

[[gnu::cold]] Rejection objectHeaderLength(std::size_t at, std::uint16_t length) {
    // `at` is the offset of the header's length field.
    return reject(rule::kObjectHeaderLength, at, "object header length " + std::to_string(length));
}

// Uses the offset and rule recorded by the cursor's failed read, with the data length in the
// message.
[[gnu::cold]] Rejection objectPastEnd(ReadFault fault, std::uint32_t dataLength) {
    return reject(fault.rule, fault.offset,
                  std::to_string(dataLength) + "-byte object reaches past the terminator");
}

}  // namespace value_walk

}  // namespace kestrava::forms
