// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where laid-out pages go: a PDF written here, or a printer through QPainter.
// Coordinates are in twips (a twentieth of a point) from the page's top-left
// corner, y down; a glyph run's font is sized in twips too.

#include <QColor>
#include <QGlyphRun>
#include <QLineF>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

namespace kestrava::printing {

inline constexpr double kTwipsPerPoint = 20.0;

class PageSink {
public:
    virtual ~PageSink() = default;
    // Starts the next page; the first call starts the first.
    virtual void newPage() = 0;
    // Draws `run` with its positions taken from `origin`.
    virtual void drawGlyphs(const QGlyphRun& run, QPointF origin, QColor colour) = 0;
    // Says that the glyphs drawn in `box` read as `text`, a word in logical
    // order, for finding, selecting and copying; nothing is drawn. `font` is
    // the font of the word's glyphs, `baseline` the y of their baseline.
    virtual void markText(const QString& text, QRectF box, double baseline, const QRawFont& font) = 0;
    virtual void drawLine(QLineF line, double width, QColor colour) = 0;
};

}  // namespace kestrava::printing
