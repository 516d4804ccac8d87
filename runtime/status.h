// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Statuses returned by every operation on a window instance, the global
// object and the screen object: zero for success, negative for failure.

#include <cstdint>

namespace kestrava::runtime {

using Status = std::int32_t;

inline constexpr Status kOk = 0;
// A window's description stream was rejected or does not match its class.
inline constexpr Status kLoadFailed = static_cast<Status>(0x800A0000u | 0x1E2u);
// An argument of the wrong variant type.
inline constexpr Status kTypeMismatch = static_cast<Status>(0x800A000Du);
// An operation that needs a loaded window called on an unloaded one.
inline constexpr Status kNotLoaded = static_cast<Status>(0x800A016Cu);
// An invalid operation at this moment (e.g. showing a window that is already shown modally).
inline constexpr Status kInvalidCall = static_cast<Status>(0x800A0005u);
// The runtime's floating-point error.
inline constexpr Status kFloatingPointError = static_cast<Status>(0x800A0006u);

inline constexpr bool failed(Status s) { return s < 0; }

}  // namespace kestrava::runtime
