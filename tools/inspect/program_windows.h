// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The windows of a program image: each directory entry with its stream, read
// and decoded, and lookups by class name and control name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/directory.h"
#include "forms/stream.h"
#include "forms/writer.h"

namespace kestrava::inspect {

// The class name of window class i: its stream's first record name, or
// nothing when the stream cannot be found or read.
std::optional<std::string> className(Bytes image, std::uint32_t i);

// The class index whose stream's window record is named `name`.
std::optional<std::uint32_t> findClass(Bytes image, std::uint32_t windowCount, std::string_view name);

// The first node in record order named `name` (the window's own record included).
const forms::Node* findNode(const forms::Node& root, std::string_view name);

}  // namespace kestrava::inspect
