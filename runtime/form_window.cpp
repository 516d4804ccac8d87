// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/form_window.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

namespace kestrava::runtime {

FormWindow::FormWindow() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
}

void FormWindow::fire(std::optional<std::uint8_t> controlId, std::optional<std::uint16_t> index, std::size_t event) {
    if (sink_) sink_(controlId, index, event);
}

QWidget* FormWindow::control(std::uint8_t controlId) const {
    for (const auto& [id, widget] : controls_)
        if (id == controlId) return widget;
    return nullptr;
}

void FormWindow::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void FormWindow::setCancelButton(QAbstractButton* button) {
    cancel_ = button;
    listenForEscape();
}

void FormWindow::addEscapeFirst(std::function<bool()> first) {
    escapeFirst_.push_back(std::move(first));
    listenForEscape();
}

void FormWindow::listenForEscape() {
    if (escape_) return;
    // Esc clicks the cancel button wherever the focus is in the window.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape_->setContext(Qt::WindowShortcut);
    connect(escape_, &QShortcut::activated, this, [this] {
        for (auto first = escapeFirst_.rbegin(); first != escapeFirst_.rend(); ++first)
            if ((*first)()) return;
        if (cancel_ && cancel_->isEnabled()) cancel_->click();
    });
}

void FormWindow::setTabOrder(std::vector<std::pair<int, QWidget*>> byTabIndex) {
    std::stable_sort(byTabIndex.begin(), byTabIndex.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    tabOrder_.clear();
    for (const auto& [tabIndex, widget] : byTabIndex) tabOrder_.push_back(widget);
    // Only the controls that take the focus are chained: moving a container
    // in the focus chain would drag its children along with it.
    QWidget* previous = nullptr;
    for (QWidget* w : tabOrder_) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QWidget* FormWindow::firstTabStop() const {
    for (QWidget* w : tabOrder_)
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) return w;
    return nullptr;
}

QMargins FormWindow::frameMargins() const {
    if (const QWindow* handle = windowHandle(); handle && handle->handle()) {
        const QMargins m = handle->frameMargins();
        if (!m.isNull() || frameKnown_) return m;
    }
    return frameEstimate_;
}

void FormWindow::setVisible(bool visible) {
    if (visible && !isVisible()) keepOnScreen();
    QWidget::setVisible(visible);
}

void FormWindow::keepOnScreen() {
    if (isMaximized() || isFullScreen()) return;
    QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen) screen = this->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins m = frameMargins();
    // Shrunk to the area, as far as the window's minimum size lets it.
    const QSize room(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
    const QSize fitted = size().boundedTo(room).expandedTo(minimumSize());
    if (fitted != size()) resize(fitted);
    // Then moved in, the top-left corner first where it cannot wholly fit.
    const QPoint outer = frameKnown_ ? frameGeometry().topLeft() : pos();
    const QSize outerSize = fitted.grownBy(m);
    const QPoint inside(std::max(area.left(), std::min(outer.x(), area.right() + 1 - outerSize.width())),
                        std::max(area.top(), std::min(outer.y(), area.bottom() + 1 - outerSize.height())));
    if (inside != outer) move(inside);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (picture_.isNull()) return;
    // The picture centred, and the controls that lie over it moved with it.
    const QSize pictureSize = picture_.deviceIndependentSize().toSize();
    const QPoint offset((width() - pictureSize.width()) / 2, (height() - pictureSize.height()) / 2);
    const QPoint by = offset - pictureOffset_;
    if (by.isNull()) return;
    pictureOffset_ = offset;
    for (QObject* child : children())
        if (auto* control = qobject_cast<QWidget*>(child); control && !control->isWindow())
            control->move(control->pos() + by);
    update();
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!frameKnown_ && windowHandle()) windowHandle()->installEventFilter(this);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    // The first exposure: the window manager, if there is one, has framed the
    // window by now.
    if (watched == windowHandle() && event->type() == QEvent::Expose && !frameKnown_ && windowHandle()->isExposed()) {
        frameKnown_ = true;
        windowHandle()->removeEventFilter(this);
        emit frameSettled();
        // Kept on the screen with the real frame, after any placement made for it.
        keepOnScreen();
    }
    return QWidget::eventFilter(watched, event);
}

void FormWindow::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    // The picture sits at its offset (the client area's top-left at the
    // stored size) at its own size in logical pixels; on a screen with more
    // device pixels to the logical one it is scaled up smoothly rather than
    // in blocks.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(QPointF(pictureOffset_), picture_.deviceIndependentSize()), picture_,
                       QRectF(picture_.rect()));
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // Closing through the frame unloads the window; the runtime destroys it.
    event->ignore();
    if (closeRequest_) closeRequest_();
}

}  // namespace kestrava::runtime
