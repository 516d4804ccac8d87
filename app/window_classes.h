// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window class table: the classes of content/windows/*.window in class
// index order; class i goes with window directory entry i. Index 0, Form1, is
// the startup window.

#include <cstdint>
#include <span>

#include "content/window_classes.h"
#include "runtime/window_class.h"

namespace kestrava::app {

inline constexpr std::uint32_t kWindowClassCount = content::window_classes::kClassCount;

std::span<const runtime::WindowClass> windowClasses();

}  // namespace kestrava::app
