#include "runtime/label_control.h"

#include <QMouseEvent>
#include <QPainter>

#include "runtime/colours.h"
#include "runtime/fonts.h"
#include "runtime/window_class.h"

namespace kestrava::runtime {

LabelControl::LabelControl(QWidget* parent, ControlIdentity identity)
    : QWidget(parent),
      identity_(std::move(identity)),
      back_(colourFromStored(system_colour::kButtonFace)),
      fore_(colourFromStored(system_colour::kButtonText)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setFont(defaultCaptionFont());
}

void LabelControl::setKeyboardReachable(bool on) {
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void LabelControl::paintEvent(QPaintEvent*) {
    const bool ring = hasFocus();
    if (transparent_ && caption_.isEmpty() && !ring) return;  // nothing drawn: what lies beneath shows through
    QPainter painter(this);
    if (!transparent_) painter.fillRect(rect(), back_);
    if (!caption_.isEmpty()) {
        painter.setPen(fore_);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption_);
    }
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
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void LabelControl::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) identity_.fire(events::kLabelClick);
}

void LabelControl::click() { identity_.fire(events::kLabelClick); }

void LabelControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) identity_.fire(events::kLabelDblClick);
}

}  // namespace kestrava::runtime
