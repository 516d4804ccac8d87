// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The picture box: a container filled with its back colour. It takes no
// focus: it draws no caret and holds nothing a key could act on.

#include <QWidget>

#include "runtime/control_identity.h"

namespace kestrava::runtime {

class PictureBoxControl : public QWidget {
    Q_OBJECT
public:
    PictureBoxControl(QWidget* parent, ControlIdentity identity);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ControlIdentity identity_;
};

}  // namespace kestrava::runtime
