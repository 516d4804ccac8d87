// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The label: a rectangle on its container, opaque or transparent (the
// stored label records hold no caption and no colours). It has
// no window of its own in spirit: it lies beneath its windowed siblings and
// never takes the focus unless it is made reachable by the keyboard; then it
// takes the focus in tab order and shows a ring along its rectangle while it
// has it. A click on its rectangle is its click; a second quick click is its
// double click only when no modal window came between.

#include <optional>

#include <QColor>
#include <QWidget>

#include "runtime/control_identity.h"

namespace kestrava::runtime {

class LabelControl : public QWidget {
    Q_OBJECT
public:
    LabelControl(QWidget* parent, ControlIdentity identity);

    void setTransparent(bool transparent) { transparent_ = transparent; update(); }
    bool isTransparent() const { return transparent_; }
    // Clicks the label, as a click of the mouse on it would.
    void click();
    void setKeyboardReachable(bool on);
    bool isKeyboardReachable() const { return focusPolicy() != Qt::NoFocus; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ControlIdentity identity_;
    bool transparent_ = false;
    bool pressed_ = false;
    quint64 pressedAt_ = 0;
    // The press of this label's last click, while a double click may pair with it.
    std::optional<quint64> pairablePress_;
    QColor back_;
};

}  // namespace kestrava::runtime
