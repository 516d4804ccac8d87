// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/fonts.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFontDatabase>

#include "runtime/twips.h"

namespace kestrava::runtime {

namespace {
constexpr std::uint16_t kArabicCharset = 178;
constexpr const char* kArabicSubstitutes[] = {"Amiri", "Noto Naskh Arabic", "Noto Sans Arabic"};

// 8.25 points is 165 twips, 11 pixels at 15 twips each; at least 1 pixel, so a tiny size stays
// drawable.
int pointsToPixels(double points) { return std::max(1, twipsToPixels(points * 20.0)); }
}  // namespace

QString installedFamily(const QString& family, std::uint16_t charset) {
    if (QFontDatabase::hasFamily(family)) return family;
    // The substitutes are tried in list order and the first installed one wins. Otherwise the
    // family is returned unchanged.
    const bool arabic = charset == kArabicCharset || family.contains(QLatin1String("Arabic"), Qt::CaseInsensitive);
    if (arabic)
        for (const char* candidate : kArabicSubstitutes)
            if (QFontDatabase::hasFamily(QString::fromLatin1(candidate))) return QString::fromLatin1(candidate);
    return family;
}

QFont fontFromStored(const forms::Font& stored) {
    const QString family = QString::fromLatin1(stored.name.data(), static_cast<qsizetype>(stored.name.size()));
    QFont font(installedFamily(family, stored.charset));
    // The size is stored as ten-thousandths of a point: 82500 is 8.25 points.
    font.setPixelSize(pointsToPixels(stored.sizeTimes10000 / 10000.0));
    // A weight of 0 means 400. Others are clamped, so 1000 becomes 900.
    font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(stored.weight == 0 ? 400 : stored.weight, 100, 900)));
    font.setItalic(stored.style & 0x02);
    font.setUnderline(stored.style & 0x04);
    font.setStrikeOut(stored.style & 0x08);
    return font;
}

QFont defaultCaptionFont() {
    // The application font keeps its family; only its pixel size changes.
    QFont font = QApplication::font();
    font.setPixelSize(pointsToPixels(8.25));
    return font;
}

}  // namespace kestrava::runtime
