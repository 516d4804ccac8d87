// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The project header that the entry point hands to the runtime.

#include <span>

#include "base/bytes.h"
#include "runtime/window_class.h"

namespace kestrava::app {

// The header with the window directory lying at the start of `programImage`.
runtime::ProjectHeader projectHeader(kestrava::Bytes programImage);

}  // namespace kestrava::app
