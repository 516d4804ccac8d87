// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pixel_art.h"

#include <QStringList>
#include <algorithm>

namespace kestrava::art {
namespace {

QString lineError(int line, const QString& what)
{
    // Line numbers are 1-based over the raw text, with blank and comment lines counted.
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

}  // namespace

std::optional<IconArt> parseIconArt(const QString& text, QString* error)
{
    IconArt art;
    // `letters` holds each palette line's letter at its palette index; a row letter's index is
    // where it is found here.
    std::array<QChar, 16> letters{};
    int paletteCount = -1;  // -1: before "palette"
    // Set together with `rowsLeft` when an image line is accepted. It is taken after each
    // push_back, which can move earlier images.
    IconImage* current = nullptr;
    int rowsLeft = 0;

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        const int lineNumber = n + 1;
        // Blank and '#' lines are skipped everywhere, even between an image's rows.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (rowsLeft > 0) {
            if (line.size() != current->size) {
                *error = lineError(lineNumber, QStringLiteral("row is not %1 letters").arg(current->size));
                return std::nullopt;
            }
            for (QChar letter : line) {
                if (letter == QLatin1Char(kTransparentLetter)) {
                    current->indices.push_back(0);
                    current->transparent.push_back(true);
                    continue;
                }
                // Only the first paletteCount letters are searched; if a letter is listed twice,
                // the first entry wins.
                const auto found = std::find(letters.begin(), letters.begin() + paletteCount, letter);
                if (found == letters.begin() + paletteCount) {
                    *error = lineError(lineNumber, QStringLiteral("letter '%1' is not in the palette").arg(letter));
                    return std::nullopt;
                }
                current->indices.push_back(static_cast<std::uint8_t>(found - letters.begin()));
                current->transparent.push_back(false);
            }
            --rowsLeft;
            continue;
        }
        if (line == QLatin1String("palette")) {
            paletteCount = 0;
            continue;
        }
        if (line.startsWith(QLatin1String("image "))) {
            bool ok = false;
            const int size = line.mid(6).toInt(&ok);
            // An image needs a size from 1 to 256 and exactly sixteen palette lines before it.
            if (!ok || size <= 0 || size > 256 || paletteCount != 16) {
                *error = lineError(lineNumber, QStringLiteral("bad image size or palette not complete"));
                return std::nullopt;
            }
            art.images.push_back(IconImage{size, {}, {}});
            current = &art.images.back();
            rowsLeft = size;
            continue;
        }
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        const uint rgb = fields.size() == 2 ? fields[1].toUInt(&ok, 16) : 0;
        // Refuses a seventeenth palette line, a line before "palette", a '.' letter, more or fewer
        // than six digits, or digits such as 12345G.
        if (paletteCount < 0 || paletteCount >= 16 || fields.size() != 2 || fields[0].size() != 1 ||
            fields[1].size() != 6 || !ok || fields[0][0] == QLatin1Char(kTransparentLetter)) {
            *error = lineError(lineNumber, QStringLiteral("expected a palette line 'letter RRGGBB'"));
            return std::nullopt;
        }
        letters[static_cast<std::size_t>(paletteCount)] = fields[0][0];
        // For example, 102030 gives red 0x10, green 0x20 and blue 0x30.
        art.palette[static_cast<std::size_t>(paletteCount)] = qRgb(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
        ++paletteCount;
    }
    // A text that ends in the middle of an image, or that holds no image, is refused.
    if (rowsLeft > 0 || art.images.empty()) {
        *error = QStringLiteral("the art ends before its last image is complete");
        return std::nullopt;
    }
    return art;
}

QImage toImage(const IconArt& art, const IconImage& image)
{
    QImage out(image.size, image.size, QImage::Format_ARGB32);
    for (int y = 0; y < image.size; ++y) {
        for (int x = 0; x < image.size; ++x) {
            const auto i = static_cast<std::size_t>(y * image.size + x);
            // Pixels are read row-major at y*size+x; every parsed image has size*size entries in
            // both vectors.
            out.setPixel(x, y, image.transparent[i] ? qRgba(0, 0, 0, 0) : art.palette[image.indices[i]]);
        }
    }
    return out;
}

}  // namespace kestrava::art
