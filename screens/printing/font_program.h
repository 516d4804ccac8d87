// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A TrueType font program cut down to the glyphs a document draws, for
// embedding: the glyph numbering stays as it is (a glyph the document does not
// draw keeps its slot, empty), so a glyph's number in the document is its
// number in the font. The layout tables (substitutions, positions) are left
// out: the document holds glyphs already shaped.

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include <QByteArray>
#include <QRawFont>
#include <QRect>
#include <QString>

namespace kestrava::printing {

struct FontProgram {
    QByteArray bytes;          // the font file
    QString postScriptName;    // without spaces, as PDF font names are
    int unitsPerEm = 1000;
    QRect box;                 // the font's bounding box, design units, y up
    int ascent = 0, descent = 0;  // design units, descent negative
    std::vector<std::uint16_t> advances;  // design units, by glyph
};

// The program of `font` keeping `glyphs` and the glyphs they are composed of;
// nothing when the font is not a TrueType font with outlines in its 'glyf'
// table or its tables do not read.
std::optional<FontProgram> subsetFont(const QRawFont& font, const std::set<std::uint32_t>& glyphs);

}  // namespace kestrava::printing
