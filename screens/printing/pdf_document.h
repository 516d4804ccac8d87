// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A PDF of laid-out pages. The glyphs are drawn as shaped, in the embedded
// font, and read as nothing themselves: contextual forms, ligatures and placed
// marks map back to no one character in order. What the page reads as lies
// under them as invisible text, word by word: each character of a word in a
// slot of its own across the word's box, in the order a reader of its
// direction meets them, so that a viewer finds, selects and copies the words
// in logical order. The output depends on nothing but what was drawn: the
// same pages give the same bytes.

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QByteArray>
#include <QRawFont>
#include <QSizeF>

#include "screens/printing/page_sink.h"

namespace kestrava::printing {

class PdfDocument final : public PageSink {
public:
    // Pages of `size`, in points.
    PdfDocument(QSizeF size, QString title);

    void newPage() override;
    void drawGlyphs(const QGlyphRun& run, QPointF origin, QColor colour) override;
    void markText(const QString& text, QRectF box, double baseline, const QRawFont& font) override;
    void drawLine(QLineF line, double width, QColor colour) override;

    int pageCount() const { return static_cast<int>(pages_.size()); }

    // The file; nothing when a font drawn with cannot be embedded, which
    // `whyNot` then names.
    std::optional<QByteArray> finish(QString* whyNot = nullptr) const;

private:
    struct Font {
        QRawFont raw;
        std::set<std::uint32_t> glyphs;
        std::map<std::uint32_t, char16_t> characters;  // the character a glyph stands for alone, where one does
    };
    Font& fontFor(const QRawFont& raw, int* number);
    QByteArray& page();

    QSizeF size_;
    QString title_;
    std::vector<QByteArray> pages_;  // content streams, uncompressed
    std::vector<Font> fonts_;
};

}  // namespace kestrava::printing
