// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "menu_painter.h"

#include <QFont>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "menu_layout.h"

namespace kestrava::art {
namespace {

// The picture's fixed colours; every part below takes its colours from these, except the exit pill
// and the buttons' hairline frame, which set theirs inline.
const QColor kGround(239, 233, 247);
const QColor kOrnament(225, 214, 240);
const QColor kBorder(74, 38, 110);
const QColor kPanelFill(246, 242, 251);
const QColor kPanelLine(132, 98, 170);
const QColor kGold(170, 132, 58);
const QColor kButtonOutline(62, 29, 94);
const QColor kButtonTop(238, 231, 249);
const QColor kButtonBottom(205, 190, 230);
const QColor kButtonLight(253, 251, 255);
const QColor kButtonDark(146, 124, 182);
const QColor kButtonShadow(208, 196, 226);
const QColor kCaption(54, 16, 86);
const QColor kTitle(58, 14, 92);
const QColor kTitleLatin(96, 52, 136);

// The width of 645 is odd, so the centre is 322.5 and shapes mirrored about it are symmetric
// across the middle pixel column, 322.
constexpr double kCentreX = kPictureWidth / 2.0;

QFont amiri(double pixelSize, bool bold)
{
    QFont font(QStringLiteral("Amiri"));
    // The size is truncated to an int, so the whole-number steps in fittedFont are the sizes
    // actually tried.
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QPainterPath textPath(const QString& text, const QFont& font)
{
    QPainterPath path;
    // The text is set on its baseline at the origin; callers use only the ink bounding box, so the
    // origin never shows.
    path.addText(0, 0, font, text);
    return path;
}

// The largest size up to `pixelSize` at which `text` fits `maxWidth`.
QFont fittedFont(const QString& text, double pixelSize, bool bold, double maxWidth)
{
    // Steps down one pixel at a time. For example, a caption that is too wide at 20 and 19 but
    // fits at 18 comes back at 18. A text still too wide at 9 gets size 8 whatever its width.
    for (double size = pixelSize; size > 8; size -= 1) {
        const QFont font = amiri(size, bold);
        if (textPath(text, font).boundingRect().width() <= maxWidth)
            return font;
    }
    return amiri(8, bold);
}

// Fills `text` with its ink centred on `centre`.
void drawCentredText(QPainter& painter, const QString& text, const QFont& font, QPointF centre,
                     const QColor& colour)
{
    QPainterPath path = textPath(text, font);
    // Moves the centre of the glyphs' ink box onto `centre`, so vertical placement follows the
    // drawn letters, not ascent and descent.
    path.translate(centre - path.boundingRect().center());
    painter.fillPath(path, colour);
}

QPolygonF starPolygon(QPointF centre, double outer, double inner, int points, double turn = 0)
{
    QPolygonF polygon;
    for (int i = 0; i < 2 * points; ++i) {
        // Vertices alternate between the outer and inner radius and are π/points apart, starting
        // straight up and rotated by `turn`. With 4 points that gives 8 vertices 45° apart, with
        // the tips on the axes.
        const double angle = turn + M_PI * i / points - M_PI / 2;
        const double radius = i % 2 == 0 ? outer : inner;
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

// Eight-pointed star of two overlapping squares, outlined.
void drawKhatam(QPainter& painter, QPointF centre, double radius)
{
    QPolygonF square;
    for (int i = 0; i < 4; ++i) {
        const double angle = M_PI / 2 * i;
        square << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    painter.drawPolygon(square);
    QPolygonF turned;
    for (int i = 0; i < 4; ++i) {
        const double angle = M_PI / 2 * i + M_PI / 4;
        turned << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    painter.drawPolygon(turned);
}

void paintGroundPattern(QPainter& painter)
{
    painter.fillRect(0, 0, kPictureWidth, kPictureHeight, kGround);
    painter.setPen(QPen(kOrnament, 1.0));
    painter.setBrush(Qt::NoBrush);
    constexpr double kPitch = 46;
    for (double y = 0; y < kPictureHeight + kPitch; y += kPitch) {
        // Columns start seven pitches left of the centre, at 322.5 − 322 = 0.5, so the grid is
        // symmetric. Both loops run one pitch past the edge so that tiles cut by the right and
        // bottom edges are still drawn: 10 rows and 16 columns.
        for (double x = kCentreX - 7 * kPitch; x < kPictureWidth + kPitch; x += kPitch) {
            drawKhatam(painter, {x, y}, 13);
            painter.drawEllipse(QPointF(x, y), 4, 4);
            // Lozenges between the stars, joined to them by short lines.
            const QPointF mid(x + kPitch / 2, y + kPitch / 2);
            painter.drawPolygon(starPolygon(mid, 7, 7 * 0.42, 4));
            // Each line joins one star's tip (radius 13) to the next star's, rightward and
            // downward.
            painter.drawLine(QPointF(x + 13, y), QPointF(x + kPitch - 13, y));
            painter.drawLine(QPointF(x, y + 13), QPointF(x, y + kPitch - 13));
        }
    }
}

void paintBorder(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kBorder, 1.0));
    // Half-pixel coordinates put the 1-pixel lines on pixel centres so they stay one pixel wide.
    // The frames lie 2.5 and 5.5 in from each edge, and the corner diamonds sit at 4, between
    // them.
    painter.drawRect(QRectF(2.5, 2.5, kPictureWidth - 5, kPictureHeight - 5));
    painter.drawRect(QRectF(5.5, 5.5, kPictureWidth - 11, kPictureHeight - 11));
    // Small diamonds at the corners between the two lines.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBorder);
    for (QPointF corner : {QPointF(4, 4), QPointF(kPictureWidth - 4, 4), QPointF(4, kPictureHeight - 4),
                           QPointF(kPictureWidth - 4, kPictureHeight - 4)})
        painter.drawPolygon(starPolygon(corner, 3, 1.2, 4));
}

// The pointed arch that frames the title block.
QPainterPath archPath(double inset)
{
    // `inset` pulls the sides in by that amount, the springing line down by half of it and the
    // apex down by 1.4 times it, so archPath(4) lies inside archPath(0). Both arches are
    // symmetric, since 199 and 446 are each 123.5 from 322.5.
    const double left = 199 + inset;
    const double right = 446 - inset;
    const double bottom = 317 - inset;
    const double spring = 84 + inset * 0.5;
    const double apex = 22 + inset * 1.4;
    QPainterPath path;
    path.moveTo(left, bottom);
    path.lineTo(left, spring);
    path.cubicTo(left, spring - 34, kCentreX - 58, apex + 22, kCentreX, apex);
    path.cubicTo(kCentreX + 58, apex + 22, right, spring - 34, right, spring);
    path.lineTo(right, bottom);
    path.closeSubpath();
    return path;
}

void paintTitlePanel(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelFill);
    // The fill goes first and the outlines after, so the fill never covers them.
    painter.drawPath(archPath(0));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kPanelLine, 1.3));
    painter.drawPath(archPath(0));
    painter.setPen(QPen(kPanelLine, 0.8));
    painter.drawPath(archPath(4));
}

void paintDivider(QPainter& painter, double y, double halfWidth)
{
    painter.setPen(QPen(kPanelLine, 1.0));
    painter.drawLine(QPointF(kCentreX - halfWidth, y), QPointF(kCentreX - 9, y));
    painter.drawLine(QPointF(kCentreX + 9, y), QPointF(kCentreX + halfWidth, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    painter.drawPolygon(starPolygon({kCentreX, y}, 5, 2, 4));
    painter.drawEllipse(QPointF(kCentreX - halfWidth - 3, y), 1.6, 1.6);
    painter.drawEllipse(QPointF(kCentreX + halfWidth + 3, y), 1.6, 1.6);
}

void paintTitleBlock(QPainter& painter)
{
    paintTitlePanel(painter);

    // Gold rosette under the apex of the arch.
    painter.setPen(QPen(kGold, 1.0));
    painter.setBrush(Qt::NoBrush);
    drawKhatam(painter, {kCentreX, 52}, 11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    painter.drawPolygon(starPolygon({kCentreX, 52}, 5.5, 2.4, 8));

    drawCentredText(painter, QStringLiteral("تيسافورن"), amiri(50, true), {kCentreX, 103}, kTitle);
    QFont latin = amiri(21, false);
    latin.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    drawCentredText(painter, QStringLiteral("T E S S A V O R N"), latin, {kCentreX, 150}, kTitleLatin);

    paintDivider(painter, 171, 82);
    const QString subtitle = QStringLiteral("منظومة مشروحة في أصول رواية ورش عن نافع");
    // Starting at 19 px, the subtitle shrinks until its ink is at most 214 wide. The inner outline
    // is 239 wide.
    drawCentredText(painter, subtitle, fittedFont(subtitle, 19, false, 214), {kCentreX, 199}, kTitle);
    const QString author = QStringLiteral("نظم وشرح فريق كسترافا");
    drawCentredText(painter, author, amiri(17, false), {kCentreX, 238}, kTitleLatin);
    paintDivider(painter, 263, 56);

    // A row of small stars closing the panel.
    painter.setPen(Qt::NoPen);
    // Five stars 22 px apart, from x 278.5 to 366.5; the middle one is larger and gold.
    for (int i = -2; i <= 2; ++i) {
        painter.setBrush(i == 0 ? kGold : kPanelLine);
        const double size = i == 0 ? 6 : 3.5;
        painter.drawPolygon(starPolygon({kCentreX + 22.0 * i, 290}, size, size * 0.45, 8));
    }
}

void paintButton(QPainter& painter, const QRect& rect, const QString& caption)
{
    painter.setPen(Qt::NoPen);
    // The shadow is painted first, shifted 2 right and 2 down, so the button covers all of it but
    // a 2-pixel strip on the right and bottom.
    painter.fillRect(rect.translated(2, 2), kButtonShadow);
    painter.fillRect(rect, kButtonOutline);
    // The outline is the 1-pixel ring left around the face; a 168x37 button has a 166x35 face.
    const QRect face = rect.adjusted(1, 1, -1, -1);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, kButtonTop);
    gradient.setColorAt(1, kButtonBottom);
    painter.fillRect(face, gradient);
    // Raised bevel: light along the top and left, dark along the bottom and right.
    painter.fillRect(face.left(), face.top(), face.width(), 2, kButtonLight);
    painter.fillRect(face.left(), face.top(), 2, face.height(), kButtonLight);
    // bottom() and right() are the last pixel row and column, so starting one before them paints
    // the last two. The dark strips come after the light ones and cover them where they cross.
    painter.fillRect(face.left(), face.bottom() - 1, face.width(), 2, kButtonDark);
    painter.fillRect(face.right() - 1, face.top(), 2, face.height(), kButtonDark);
    // A hairline frame inside the face.
    painter.setPen(QPen(QColor(188, 170, 216), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(face).adjusted(3.5, 3.5, -3.5, -3.5));

    // A caption may take up to 154 px (166 − 12) and starts at 20 px bold, so only long captions
    // shrink.
    const QFont font = fittedFont(caption, 20, true, face.width() - 12);
    drawCentredText(painter, caption, font, QRectF(face).center() + QPointF(0, 0.5), kCaption);
}

void paintExitWord(QPainter& painter)
{
    // Shrinking the box by 2.5 on each side gives a 44x20 pill inside the click area. The word is
    // centred on the box's centre, which is also the pill's.
    const QRectF pill = QRectF(kExitBox).adjusted(2.5, 2.5, -2.5, -2.5);
    painter.setPen(QPen(QColor(156, 128, 194), 1.0));
    painter.setBrush(QColor(229, 219, 243));
    painter.drawRoundedRect(pill, 6, 6);
    drawCentredText(painter, QStringLiteral("خروج"), amiri(15, true), QRectF(kExitBox).center(), kCaption);
}

// Fine paper grain: a fixed pseudo-random offset per pixel, shared by the
// three channels (brightness) plus one per channel (tint), which the eye
// hardly sees at this scale. Its strength also sets how much the picture
// takes to encode, so it is tuned with the JPEG quality to the file length.
void addGrain(QImage& image, std::uint32_t seed)
{
    // A brightness offset of up to ±3 plus a per-channel tint of up to ±5.8, rounded, shifts a
    // channel by at most 9.
    constexpr double kBrightness = 3.0;
    constexpr double kTint = 5.8;
    // The same seed always gives the same grain.
    std::uint32_t state = 0x6b657374u ^ (seed * 0x9E3779B9u);
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    // Maps the low 16 bits to −1..1: 0 gives −1 and 0xFFFF gives 1.
    auto unit = [](std::uint32_t bits) { return static_cast<double>(bits & 0xFFFF) / 0xFFFF * 2 - 1; };
    for (int y = 0; y < image.height(); ++y) {
        // RGB888 rows are padded to 4 bytes (645 × 3 = 1935 becomes 1936), so each row is reached
        // through scanLine; pixel x's channels are at 3x to 3x+2.
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const double brightness = unit(next()) * kBrightness;
            for (int c = 0; c < 3; ++c) {
                // For example, brightness 2.4 and a tint draw of −0.7 give 2.4 − 4.06 = −1.66,
                // rounded to −2, so 239 becomes 237. Results outside 0..255 are clamped.
                const int offset = static_cast<int>(std::lround(brightness + unit(next()) * kTint));
                line[3 * x + c] = static_cast<uchar>(std::clamp(line[3 * x + c] + offset, 0, 255));
            }
        }
    }
}

}  // namespace

QImage paintMenuPicture(std::uint32_t grainSeed)
{
    // QFontInfo reports the family actually matched. When another family is substituted for Amiri,
    // nothing is drawn and a null image is returned.
    if (!QFontInfo(amiri(20, false)).family().startsWith(QStringLiteral("Amiri")))
        return {};

    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Each step paints over the ones before it, so the order sets the stacking.
    paintGroundPattern(painter);
    paintBorder(painter);
    paintTitleBlock(painter);
    const QStringList captions = buttonCaptions();
    // buttonRect puts indices 0–6 in the right column and 7–13 in the left.
    for (int i = 0; i < captions.size(); ++i)
        paintButton(painter, buttonRect(i), captions[i]);
    paintExitWord(painter);
    // The painter must end before addGrain writes the pixel bytes directly; grain comes last so it
    // covers every part alike.
    painter.end();

    addGrain(image, grainSeed);
    return image;
}

}  // namespace kestrava::art
