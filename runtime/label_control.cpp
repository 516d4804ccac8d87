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

void LabelControl::paintEvent(QPaintEvent*) {
    if (transparent_) return;  // nothing drawn: what lies beneath shows through
    QPainter(this).fillRect(rect(), back_);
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
