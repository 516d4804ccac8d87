// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The frame: a container with an etched border and its caption in the top
// border, near its left end, or near its right end when the caption or the
// frame reads right to left. It never takes the focus.

#include <QColor>
#include <QWidget>

#include "runtime/control_identity.h"

namespace kestrava::runtime {

class FrameControl : public QWidget {
    Q_OBJECT
public:
    FrameControl(QWidget* parent, ControlIdentity identity);

    void setCaption(const QString& caption) { caption_ = caption; update(); }
    const QString& caption() const { return caption_; }
    void setBackColour(const QColor& c);
    void setForeColour(const QColor& c) { fore_ = c; update(); }
    const QColor& backColour() const { return back_; }
    const QColor& foreColour() const { return fore_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ControlIdentity identity_;
    QString caption_;
    QColor back_, fore_;
};

}  // namespace kestrava::runtime
