// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// GUIDs as the window description streams hold them.

#include <string_view>

#include "base/guid.h"

namespace kestrava::forms {

using kestrava::Guid;

// Class identifier of the window type, stored in every stream header.
inline constexpr std::string_view kWindowTypeGuid = "{33AD4F3A-6699-11CF-B70C-00AA0060D393}";
// The same in its stored form.
inline constexpr Guid kWindowTypeGuidStored = *Guid::parse(kWindowTypeGuid);

}  // namespace kestrava::forms
