// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Builds a window from its description stream: the window from the first
// record, then the controls in record order inside their containers, each
// created with its type's defaults and then given its stored values.

#include <memory>
#include <string_view>

#include "base/bytes.h"
#include "base/result.h"
#include "forms/stream.h"
#include "runtime/form_window.h"
#include "runtime/window_class.h"

namespace kestrava::runtime {

// Rejects the stream when it breaks a framing or encoding rule, or when a
// record does not match the control its id names in the class's control table.
// The stream is read into `reading`, whose storage is reused from one load to
// the next; nothing of the window refers to it afterwards.
Result<std::unique_ptr<FormWindow>> buildWindow(kestrava::Bytes stream, const WindowClass& windowClass,
                                                forms::Stream& reading);
// The same, reading into a Stream of its own.
Result<std::unique_ptr<FormWindow>> buildWindow(kestrava::Bytes stream, const WindowClass& windowClass);

// The rule a stream breaks when its window or a record is not what the class's control table lists.
inline constexpr std::string_view kControlTableRule = "control-table";

}  // namespace kestrava::runtime
