// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Lookups in a window's decoded record tree.

#include <string_view>

#include "forms/writer.h"

namespace kestrava::inspect {

// The first node in record order named `name` (the window's own record included).
const forms::Node* findNode(const forms::Node& root, std::string_view name);

}  // namespace kestrava::inspect
