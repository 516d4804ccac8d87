// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/frame_control.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "runtime/colours.h"
#include "runtime/fonts.h"
#include "runtime/window_class.h"

namespace kestrava::runtime {

FrameControl::FrameControl(QWidget* parent, ControlIdentity identity)
    : QWidget(parent),
      identity_(std::move(identity)),
      fore_(colourFromStored(system_colour::kButtonText)) {
    setFocusPolicy(Qt::NoFocus);
    setFont(defaultCaptionFont());
    setAutoFillBackground(true);
    setBackColour(colourFromStored(system_colour::kButtonFace));
}

void FrameControl::setBackColour(const QColor& c) {
    back_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, back_);
    setPalette(p);
}

void FrameControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int lineY = caption_.isEmpty() ? 0 : metrics.height() / 2;
    // Etched border: a shadow line with a highlight line just inside it.
    const QRect outer = rect().adjusted(0, lineY, -2, -2);
    painter.setPen(back_.darker(150));
    painter.drawRect(outer);
    painter.setPen(Qt::white);
    painter.drawRect(outer.translated(1, 1));
    if (caption_.isEmpty()) return;
    // The caption starts the border where reading starts: at its right end
    // for a right-to-left caption or frame, centred over a frame too narrow
    // for it and its margins.
    const int boxWidth = metrics.horizontalAdvance(caption_) + 4;
    const bool rightToLeft = isRightToLeft() || caption_.isRightToLeft();
    const int left = rightToLeft ? std::max((width() - boxWidth) / 2, width() - 8 - boxWidth) : 7;
    const QRect textRect(left, 0, boxWidth, metrics.height());
    painter.fillRect(textRect, back_);
    painter.setPen(fore_);
    painter.drawText(textRect, Qt::AlignCenter, caption_);
}

void FrameControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        identity_.fire(events::kFrameClick);
}

}  // namespace kestrava::runtime
