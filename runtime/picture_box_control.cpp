// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/picture_box_control.h"

#include <QMouseEvent>

#include "runtime/colours.h"
#include "runtime/window_class.h"

namespace kestrava::runtime {

// Never takes the focus; Qt fills the background with the button-face colour set in the palette,
// as no paintEvent is overridden.
PictureBoxControl::PictureBoxControl(QWidget* parent, ControlIdentity identity)
    : QWidget(parent), identity_(std::move(identity)) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colourFromStored(system_colour::kButtonFace));
    setPalette(p);
}

// Fires only for a left button released inside the rectangle, so a press dragged off before
// release is no click.
void PictureBoxControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        identity_.fire(events::kPictureClick);
}

}  // namespace kestrava::runtime
