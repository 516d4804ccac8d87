// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A QString's units as the search layer takes them, without copying.

#include <string_view>

#include <QString>

namespace kestrava::screens {

inline std::u16string_view utf16View(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

}  // namespace kestrava::screens
