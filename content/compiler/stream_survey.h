// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Facts about a read window description stream that the reader does not keep:
// the runs of nesting codes between records, and the tab indices of the controls.

#include <optional>
#include <vector>

#include "content/compiler/book_layout.h"
#include "base/bytes.h"
#include "forms/stream.h"

namespace kestrava::content {

// Adds the runs of nesting codes of `stream` (read from `bytes`) to `tally`.
void tallyNestingCodes(Bytes bytes, const forms::Stream& stream, NestingCodeTally& tally);

// The opcode of a control type's tab index, if it has one.
std::optional<std::uint8_t> tabIndexOpcode(forms::ControlType type);

}  // namespace kestrava::content
