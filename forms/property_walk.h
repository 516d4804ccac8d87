#pragma once
// Walks a record's property bytes value by value. readStream checks a
// record's values with checkProperties, which steps over every value by its
// width without producing it; decodeProperties and decodePropertiesInto
// produce them with appendProperties. Both apply the same rules.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "forms/properties.h"

namespace kestrava::forms {

// For one control type, per opcode byte: the value's Encoding plus one, or 0
// when the type has no such opcode.
using OpcodeEncodings = std::array<std::uint8_t, 256>;
const OpcodeEncodings& opcodeEncodings(ControlType type);

// Returns the first broken rule of `bytes` for a control of `type`, if any.
std::optional<Rejection> checkProperties(ControlType type, Bytes bytes, std::size_t baseOffset);

// Appends every value of `bytes` to `out`; on a rejection `out` holds the
// values before the broken one.
std::optional<Rejection> appendProperties(ControlType type, Bytes bytes, std::size_t baseOffset,
                                          std::vector<Property>& out);

}  // namespace kestrava::forms
