// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The static description a program hands to the runtime: the project header,
// the window class table, and per class the control table with one event
// table per control type.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "forms/control_type.h"
#include "runtime/status.h"

namespace kestrava::runtime {

class WindowInstance;

// An event handler: called with the window instance that owns the control.
using Handler = Status (*)(WindowInstance& me);

// What the program adds to a window beyond its description (commands of its
// own, such as finding words): called each time the window has been built,
// before its load handler. It cannot fail.
using Extension = void (*)(WindowInstance& me);

// Number of events of each control type, in the type's fixed event order.
constexpr std::size_t eventCount(forms::ControlType type) {
    switch (type) {
        case forms::ControlType::Label: return 18;
        case forms::ControlType::TextBox: return 24;
        case forms::ControlType::Frame: return 13;
        case forms::ControlType::CommandButton: return 17;
        case forms::ControlType::PictureBox: return 26;
        case forms::ControlType::OleContainer: return 16;
        case forms::ControlType::Window: return 31;
    }
    return 0;
}

// Positions of the events that the runtime fires, in their types' event tables.
namespace events {
inline constexpr std::size_t kLabelClick = 1;
inline constexpr std::size_t kLabelDblClick = 2;
inline constexpr std::size_t kButtonClick = 0;
inline constexpr std::size_t kPictureClick = 1;
inline constexpr std::size_t kFrameClick = 0;
inline constexpr std::size_t kOleClick = 0;
inline constexpr std::size_t kOleDblClick = 1;
inline constexpr std::size_t kWindowLoad = 15;
}  // namespace events

struct Binding {
    std::size_t event;
    Handler handler;
};

// What a screen reader calls a control, beyond the stored design, and what
// the control does, said after its name. Texts are English sources, marked
// with QT_TRANSLATE_NOOP(kAccessibleNameContext, ...) and shown translated.
inline constexpr char kAccessibleNameContext[] = "AccessibleName";
struct AccessibleName {
    std::string_view text;         // UTF-8
    std::string_view description;  // UTF-8
    bool empty() const { return text.empty() && description.empty(); }
};

// One entry of a class's control table; the window's own entry has no control id.
struct ControlEntry {
    std::string_view name;
    forms::ControlType type;
    std::optional<std::uint8_t> controlId;
    std::vector<Handler> eventTable;  // eventCount(type) entries, nullptr where nothing is bound

    ControlEntry(std::string_view n, forms::ControlType t, std::optional<std::uint8_t> id,
                 std::initializer_list<Binding> bound = {})
        : name(n), type(t), controlId(id), eventTable(eventCount(t), nullptr) {
        for (const Binding& b : bound) eventTable.at(b.event) = b.handler;
    }

    AccessibleName accessibleName;
};

struct WindowClass {
    std::string_view name;
    std::uint32_t index;  // pairs the class with window directory entry `index`
    std::vector<ControlEntry> controlTable;
    Extension extend = nullptr;
    // Beyond the stored design: labels that the keyboard reaches as buttons,
    // by control id in reading order (Tab's order); empty for most classes.
    std::vector<std::uint8_t> keyboardMenu = {};

    const ControlEntry* windowEntry() const;
    const ControlEntry* entryForId(std::uint8_t controlId) const;
};

// Where the window directory lies and how many entries it has.
struct WindowDirectory {
    kestrava::Bytes image;
    std::size_t offset = 0;
    std::uint32_t entries = 0;
};

// The program starts with window class 0.
struct ProjectHeader {
    std::string_view executableName;
    std::string_view projectName;
    // Beyond the stored design: the program as the desktop knows it. The
    // language whose catalogues the program speaks in whatever the system's
    // locale, the version, and the name of the desktop entry (without
    // ".desktop"), which a Wayland compositor matches windows against.
    std::string_view language;
    std::string_view version;
    std::string_view desktopFileName;
    std::span<const WindowClass> windowClasses;
    WindowDirectory directory;
};

}  // namespace kestrava::runtime
