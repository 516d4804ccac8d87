// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The command button. Style 1 (graphical) draws the face in the back colour.
// Space clicks it, and Enter while it has the focus.

#include <QPushButton>

#include "runtime/control_identity.h"

namespace kestrava::runtime {

class CommandButtonControl : public QPushButton {
    Q_OBJECT
public:
    CommandButtonControl(QWidget* parent, ControlIdentity identity);

    void setBackColour(const QColor& c) { back_ = c; refreshFace(); }
    void setGraphical(bool on) { graphical_ = on; refreshFace(); }
    bool isGraphical() const { return graphical_; }
    const QColor& backColour() const { return back_; }

private:
    void refreshFace();

    ControlIdentity identity_;
    QColor back_;
    bool graphical_ = false;
};

}  // namespace kestrava::runtime
