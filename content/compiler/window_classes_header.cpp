// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/compiler/window_classes_header.h"

#include <functional>
#include <set>
#include <sstream>

namespace kestrava::content {
namespace {

// Gives each control type's enumerator spelling for the generated header. The return after the
// switch is reached only by a value outside the listed enumerators.
std::string_view typeName(forms::ControlType type) {
    switch (type) {
        case forms::ControlType::PictureBox: return "PictureBox";
        case forms::ControlType::Label: return "Label";
        case forms::ControlType::TextBox: return "TextBox";
        case forms::ControlType::Frame: return "Frame";
        case forms::ControlType::CommandButton: return "CommandButton";
        case forms::ControlType::Window: return "Window";
        case forms::ControlType::OleContainer: return "OleContainer";
    }
    return "Window";
}

// Control ids as the stream writer hands them out: by first appearance of a
// name in record order.
void collect(const RecordDescription& record, std::set<std::string>& seen, std::vector<ClassControl>& out) {
    // set::insert reports true only the first time a name is seen, and the id is out.size() before
    // the push, so ids run 0, 1, 2 with no gaps. A repeated name, such as a second control array
    // member, gets no entry, but its children are still walked.
    if (seen.insert(record.name).second)
        out.push_back({record.name, record.type, static_cast<unsigned>(out.size())});
    for (const auto& child : record.children) collect(child, seen, out);
}

constexpr std::string_view kPreamble = R"(#pragma once
// Written by kestrava-content-compiler from content/windows/*.window.

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "forms/control_type.h"

namespace kestrava::content::window_classes {

// One control of a window class; the window's own record has id 0.
struct Control {
    std::string_view name;
    forms::ControlType type;
    std::uint8_t id;
};

)";

}  // namespace

// collect visits the root before its children, so entry 0 is always the window's own record, with
// id 0.
std::vector<ClassControl> classControls(const WindowDescription& window) {
    std::set<std::string> seen;
    std::vector<ClassControl> controls;
    collect(window.root, seen, controls);
    return controls;
}

std::vector<Diagnostic> windowClassesHeaderFaults(const std::vector<WindowDescription>& windows) {
    std::vector<Diagnostic> faults;
    // An empty name is not treated as starting with a digit.
    auto startsWithDigit = [](const std::string& name) { return !name.empty() && name[0] >= '0' && name[0] <= '9'; };
    for (const auto& w : windows) {
        if (startsWithDigit(w.root.name))
            faults.push_back({w.root.where, "the class name \"" + w.root.name + "\" cannot name a C++ type"});
        std::set<std::string> seen;
        // std::function lets the lambda call itself. The root is skipped by address, and the &&
        // stops before its name goes into seen, so a control named as the class is still caught.
        // seen is per window, so an array's repeated name is judged once.
        std::function<void(const RecordDescription&)> check = [&](const RecordDescription& r) {
            if (&r != &w.root && seen.insert(r.name).second &&
                (startsWithDigit(r.name) || r.name == w.root.name || r.name == "kIndex" || r.name == "kWindow" ||
                 r.name == "kControls"))
                faults.push_back({r.where, "the control name \"" + r.name + "\" cannot name a member of class " +
                                               w.root.name + " in content/window_classes.h"});
            for (const auto& child : r.children) check(child);
        };
        // Faults come in preorder, the class name's fault first.
        check(w.root);
    }
    return faults;
}

// Names are written as given, with nothing checked here. A name refused by
// windowClassesHeaderFaults would give a header that does not compile.
std::string windowClassesHeader(const std::vector<WindowDescription>& windows) {
    std::ostringstream s;
    s << kPreamble;
    // kClassNames and AllClasses follow the order of windows, while each kIndex comes from
    // classIndex. The two agree only when windows arrive in class index order.
    s << "inline constexpr std::uint32_t kClassCount = " << windows.size() << ";\n";
    s << "inline constexpr std::array<std::string_view, kClassCount> kClassNames{{\n";
    for (const auto& w : windows) s << "    \"" << w.root.name << "\",\n";
    s << "}};\n";
    for (const auto& w : windows) {
        const std::vector<ClassControl> controls = classControls(w);
        s << "\nstruct " << w.root.name << " {\n";
        s << "    static constexpr std::uint32_t kIndex = " << w.classIndex << ";\n";
        // kWindow is always written as a Window with id 0, which is controls[0] by how collect
        // orders them, so the member loop and kControls start from 1.
        s << "    static constexpr Control kWindow{\"" << w.root.name << "\", forms::ControlType::Window, 0};\n";
        for (std::size_t i = 1; i < controls.size(); ++i) {
            const auto& c = controls[i];
            s << "    static constexpr Control " << c.name << "{\"" << c.name << "\", forms::ControlType::"
              << typeName(c.type) << ", " << c.id << "};\n";
        }
        // The array length, controls.size(), matches kWindow plus the controls.size() - 1 members
        // listed after it.
        s << "    static constexpr std::array<Control, " << controls.size() << "> kControls{{kWindow";
        for (std::size_t i = 1; i < controls.size(); ++i) s << ", " << controls[i].name;
        s << "}};\n};\n";
    }
    s << "\n// Every class in class index order.\nusing AllClasses = std::tuple<";
    // A comma goes before every class but the first.
    for (std::size_t i = 0; i < windows.size(); ++i) s << (i ? ", " : "") << windows[i].root.name;
    s << ">;\n\n}  // namespace kestrava::content::window_classes\n";
    return s.str();
}

}  // namespace kestrava::content
