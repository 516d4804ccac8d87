// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/label_control.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include "runtime/colours.h"
#include "runtime/fonts.h"
#include "runtime/window_class.h"

namespace kestrava::runtime {

LabelControl::LabelControl(QWidget* parent, ControlIdentity identity)
    : QWidget(parent),
      identity_(std::move(identity)),
      back_(colourFromStored(system_colour::kButtonFace)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setFont(defaultCaptionFont());
}

bool LabelControl::event(QEvent* event) {
    // A modal window came between: the next press starts a click of its own.
    if (event->type() == QEvent::WindowBlocked) pairablePress_.reset();
    return QWidget::event(event);
}

void LabelControl::setKeyboardReachable(bool on) {
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void LabelControl::paintEvent(QPaintEvent*) {
    const bool ring = hasFocus();
    if (transparent_ && !ring) return;  // nothing drawn: what lies beneath shows through
    QPainter painter(this);
    if (!transparent_) painter.fillRect(rect(), back_);
    if (ring) {
        // The focus ring: two pixels of the highlight colour with a light line inside, along the rectangle.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void LabelControl::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void LabelControl::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void LabelControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    pressedAt_ = event->timestamp();
}

void LabelControl::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (!click) return;
    // Set before the handler runs: a modal window it shows clears it.
    pairablePress_ = pressedAt_;
    identity_.fire(events::kLabelClick);
}

void LabelControl::click() { identity_.fire(events::kLabelClick); }

void LabelControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt turns the second of two quick presses at one place of a window into
    // a double click and never delivers it as a press. It is this label's
    // double click only when the label took the first click and no modal
    // window came between; otherwise it is the first press of a click, such
    // as a click on a hotspot just after the chapter window that the same
    // hotspot opened has gone.
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool paired = pairablePress_ && event->timestamp() - *pairablePress_ < interval;
    pairablePress_.reset();
    if (paired) {
        identity_.fire(events::kLabelDblClick);
        return;
    }
    pressed_ = true;
    pressedAt_ = event->timestamp();
}

}  // namespace kestrava::runtime
