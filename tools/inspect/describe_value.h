// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One-line descriptions of decoded property values, texts in UTF-8.

#include <string>

#include "forms/properties.h"

namespace kestrava::inspect {

std::string describeValue(const forms::Value& value);

// A stored text (code page 1256, CR LF line ends) as UTF-8 with LF line ends.
std::string textAsUtf8(Bytes cp1256);

}  // namespace kestrava::inspect
