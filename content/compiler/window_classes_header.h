// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window classes as C++: from the descriptions, a header with each class's
// index and name and the id and type of each of its controls, through which
// the program binds its handlers by control name. A control the program binds
// that a description no longer holds stops the program's build.

#include <string>
#include <vector>

#include "content/compiler/description.h"

namespace kestrava::content {

// A control of a class as the header names it.
struct ClassControl {
    std::string name;
    forms::ControlType type;
    unsigned id;  // as the stream writer numbers it: the window's own record 0
};

// The window's record, then one entry a control name (a control array once,
// by its first member), in control id order.
std::vector<ClassControl> classControls(const WindowDescription& window);

// Names the header cannot hold as C++ members: a class or control name that
// starts with a digit, a control named as its class or as kIndex, kWindow or
// kControls. One error a name, at its record.
std::vector<Diagnostic> windowClassesHeaderFaults(const std::vector<WindowDescription>& windows);

// `windows` in class index order. Each class is a struct named as the class,
// with kIndex, kWindow, one member a control named as the control (a control
// array once, by its first member) and kControls in control id order; the
// header also holds kClassCount, kClassNames and the tuple of all classes.
std::string windowClassesHeader(const std::vector<WindowDescription>& windows);

}  // namespace kestrava::content
