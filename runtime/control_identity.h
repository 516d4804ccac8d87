// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How a control names itself to the event bindings: its window, control id
// and, for a member of a control array, its index.

#include <cstdint>
#include <optional>

#include <QPointer>

#include "runtime/form_window.h"

namespace kestrava::runtime {

struct ControlIdentity {
    QPointer<FormWindow> window;
    std::uint8_t controlId = 0;
    std::optional<std::uint16_t> index;

    void fire(std::size_t event) const {
        if (window) window->fire(controlId, index, event);
    }
};

}  // namespace kestrava::runtime
