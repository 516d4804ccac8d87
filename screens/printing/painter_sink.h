// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Laid-out pages painted on a paged device, a printer: twips mapped to the
// device's resolution, the page's corner at the device's origin (a printer
// set to paint on its full page).

#include <QPagedPaintDevice>
#include <QPainter>

#include "screens/printing/page_sink.h"

namespace kestrava::printing {

class PainterSink final : public PageSink {
public:
    // Paints on `device` from the first page; the painter ends with the sink.
    explicit PainterSink(QPagedPaintDevice& device);

    bool isActive() const { return painter_.isActive(); }

    void newPage() override;
    void drawGlyphs(const QGlyphRun& run, QPointF origin, QColor colour) override;
    void markText(const QString&, QRectF, double, const QRawFont&) override {}  // paper holds no text to find
    void drawLine(QLineF line, double width, QColor colour) override;

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    bool started_ = false;
};

}  // namespace kestrava::printing
