// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/printing/painter_sink.h"

#include <QPen>

namespace kestrava::printing {

PainterSink::PainterSink(QPagedPaintDevice& device) : device_(device), painter_(&device) {
    painter_.setRenderHint(QPainter::Antialiasing);
    // Maps twips to device units: a point is 20 twips and an inch 72 points, so at 600 dpi a twip
    // becomes 600 / 1440 ≈ 0.417 device units.
    painter_.scale(device.logicalDpiX() / (72.0 * kTwipsPerPoint), device.logicalDpiY() / (72.0 * kTwipsPerPoint));
}

void PainterSink::newPage() {
    // The painter opens on the device's first page, so only the second and later calls advance the
    // device; otherwise the output would start with a blank page.
    if (started_) device_.newPage();
    started_ = true;
}

void PainterSink::drawGlyphs(const QGlyphRun& run, QPointF origin, QColor colour) {
    painter_.setPen(colour);
    painter_.drawGlyphRun(origin, run);
}

void PainterSink::drawLine(QLineF line, double width, QColor colour) {
    // The width is in twips and is scaled by the painter's transform like the line's ends.
    painter_.setPen(QPen(colour, width));
    painter_.drawLine(line);
}

}  // namespace kestrava::printing
