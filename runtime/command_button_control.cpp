// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/command_button_control.h"

#include "runtime/colours.h"
#include "runtime/fonts.h"
#include "runtime/window_class.h"

namespace kestrava::runtime {

CommandButtonControl::CommandButtonControl(QWidget* parent, ControlIdentity identity)
    : QPushButton(parent), identity_(std::move(identity)), back_(colourFromStored(system_colour::kButtonFace)) {
    setFocusPolicy(Qt::StrongFocus);
    // Enter clicks the button only while it has the focus; no button is a default button.
    setAutoDefault(true);
    setDefault(false);
    setFont(defaultCaptionFont());
    connect(this, &QPushButton::clicked, this, [this] { identity_.fire(events::kButtonClick); });
    refreshFace();
}

void CommandButtonControl::refreshFace() {
    QPalette p = QPalette();
    if (graphical_) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, QPalette::Button, back_);
            p.setColor(group, QPalette::Window, back_);
        }
    }
    setPalette(p);
}

}  // namespace kestrava::runtime
