#pragma once
// Walks a record's property bytes value by value. Used by decodeProperties,
// and by readStream to check that a record's values end at its terminator
// without keeping them.

#include <optional>
#include <vector>

#include "forms/properties.h"

namespace kestrava::forms {

// Reads every value of `bytes` for a control of `type`; appends them to `out`
// when it is given. Returns the first broken rule, if any.
std::optional<Rejection> readProperties(ControlType type, Bytes bytes, std::size_t baseOffset,
                                        std::vector<Property>* out);

}  // namespace kestrava::forms
