#pragma once
// The window class table: fifteen classes in fixed order; class i goes with
// window directory entry i. Index 0, Form1, is the startup window.

#include <cstdint>
#include <span>

#include "runtime/window_class.h"

namespace kestrava::app {

inline constexpr std::uint32_t kWindowClassCount = 15;

namespace class_index {
inline constexpr std::uint32_t kForm1 = 0;
inline constexpr std::uint32_t kFrmOptions = 1;     // frmOptions1..11 follow at 2..12
inline constexpr std::uint32_t kFrmOptions12 = 13;
inline constexpr std::uint32_t kFrmOptions13 = 14;
}  // namespace class_index

std::span<const runtime::WindowClass> windowClasses();

}  // namespace kestrava::app
