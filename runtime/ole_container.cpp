#include "runtime/ole_container.h"

#include <cstring>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "media/sound_object.h"
#include "runtime/window_class.h"

namespace kestrava::runtime {

QImage loudspeakerPicture() {
    constexpr int kSide = 32;
    const std::vector<std::uint8_t> rgb = media::loudspeakerRgb();
    if (rgb.size() < static_cast<std::size_t>(kSide * kSide * 3)) return {};
    QImage image(kSide, kSide, QImage::Format_RGB888);
    for (int y = 0; y < kSide; ++y) std::memcpy(image.scanLine(y), rgb.data() + y * kSide * 3, kSide * 3);
    return image;
}

OleContainer::OleContainer(QWidget* parent, ControlIdentity identity)
    : QWidget(parent), identity_(std::move(identity)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OleContainer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!presentation_.isNull()) {
        // The whole picture, scaled to fit the control, keeping its proportions.
        const QSize fitted = presentation_.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, presentation_);
    }
    if (hasFocus()) {
        // Focus mark: a dotted rectangle along the control's edge.
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void OleContainer::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void OleContainer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        identity_.fire(events::kOleClick);
}

void OleContainer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    identity_.fire(events::kOleDblClick);
    emit activated();
}

void OleContainer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit activated();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OleContainer::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void OleContainer::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace kestrava::runtime
