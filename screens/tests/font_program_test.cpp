// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A font cut down for embedding draws every glyph it keeps as the whole font
// does, composite outlines with their parts, and nothing of the glyphs it drops.

#include <gtest/gtest.h>

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include "screens/printing/font_program.h"

namespace kestrava::printing {
namespace {

TEST(FontProgram, KeepsTheShapedGlyphsWithTheirPartsAndDropsTheRest) {
    QFont font(QStringLiteral("Amiri"));
    font.setPixelSize(300);
    // Joined letters, vowel marks above and below, a shadda with its vowel, a lam-alif and a tatweel.
    QTextLayout layout(QStringLiteral("بِسْمِ اللَّهِ لَا تُـجْـتَلَـى"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    const QRawFont whole = runs.front().rawFont();
    ASSERT_EQ(whole.familyName(), QStringLiteral("Amiri"));
    std::set<std::uint32_t> used;
    for (const QGlyphRun& run : runs)
        for (quint32 g : run.glyphIndexes()) used.insert(g);

    const auto program = subsetFont(whole, used);
    ASSERT_TRUE(program);
    EXPECT_EQ(program->postScriptName, QStringLiteral("Amiri-Regular"));
    EXPECT_LT(program->bytes.size(), 100'000);  // the font file holds thousands of glyphs more
    const QRawFont cut(program->bytes, whole.pixelSize());
    ASSERT_TRUE(cut.isValid());
    for (std::uint32_t g : used) {
        const QPainterPath expected = whole.pathForGlyph(g), got = cut.pathForGlyph(g);
        EXPECT_EQ(got.elementCount(), expected.elementCount()) << "glyph " << g;
        EXPECT_EQ(got.boundingRect(), expected.boundingRect()) << "glyph " << g;
        EXPECT_EQ(program->advances.at(g), qRound(whole.advancesForGlyphIndexes({g}).front().x() *
                                                   whole.unitsPerEm() / whole.pixelSize()))
            << "glyph " << g;
    }
    const quint32 dropped = whole.glyphIndexesForString(QStringLiteral("Z")).front();
    ASSERT_FALSE(used.count(dropped));
    EXPECT_FALSE(whole.pathForGlyph(dropped).isEmpty());
    EXPECT_TRUE(cut.pathForGlyph(dropped).isEmpty());
}

}  // namespace
}  // namespace kestrava::printing
