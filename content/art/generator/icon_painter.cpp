// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "icon_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace kestrava::art {
namespace {

// Palette indices, in the order of icon/icon.txt.
enum Colour { White = 1, Page = 2, PageShade = 3, Spine = 4, Ink = 11, Edge = 6, Cover = 7,
              Gold = 8, DarkGold = 9, PaleGold = 10, Ribbon = 12, DarkRibbon = 13, SpineLight = 14 };

// One page of the open book on the 32-unit grid: its outer edge at `outer`
// (2 for the left page, 30 for the right), the spine at 16; the top edge
// rises from the spine to the outer corner, the bottom edge likewise.
QPainterPath pagePath(qreal outer, qreal drop = 0)
{
    const qreal spine = 16, dir = outer < spine ? -1 : 1;
    QPainterPath page;
    page.moveTo(spine, 15.2 + drop);
    page.cubicTo(spine + dir * 4, 13.2 + drop, outer - dir * 5, 12.6 + drop, outer, 13.2 + drop);
    page.lineTo(outer, 25.8 + drop);
    page.cubicTo(outer - dir * 5, 25.2 + drop, spine + dir * 4, 25.8 + drop, spine, 27.4 + drop);
    page.closeSubpath();
    return page;
}

// A line of writing on a page, `row` lines below the first, following the
// curve of the page's top edge, broken into words.
void drawWriting(QPainter& p, qreal outer, int row, const QColor& ink)
{
    const qreal spine = 16, dir = outer < spine ? -1 : 1, y = 16.6 + 2 * row;
    QPainterPath line;
    line.moveTo(spine + dir * 1.6, y + 0.3);
    line.cubicTo(spine + dir * 5, y - 1.0, outer - dir * 5, y - 1.3, outer - dir * 1.6, y - 1.0);
    QPen pen(ink, 0.9, Qt::SolidLine, Qt::FlatCap);
    // Words of differing lengths, as the pixel art's rows have them.
    static const QList<qreal> kWords[] = {{5, 1.4, 6, 1.4}, {7, 1.4, 3, 1.4}, {3, 1.4, 8, 1.4},
                                          {6, 1.4, 4, 1.4}, {4, 1.4, 2.5, 1.4, 4, 1.4}};
    QList<qreal> pattern = kWords[(row + (dir > 0 ? 2 : 0)) % 5];
    for (qreal& length : pattern) length /= pen.widthF();
    pen.setDashPattern(pattern);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
}

// The eight-pointed star: its points at `radius`, the notches between them
// at `inner`, one point straight up.
QPainterPath starPath(QPointF centre, qreal radius, qreal inner)
{
    QPolygonF outline;
    for (int i = 0; i < 16; ++i) {
        const qreal angle = qDegreesToRadians(-90.0 + 22.5 * i);
        const qreal r = i % 2 ? inner : radius;
        outline << centre + QPointF(r * qCos(angle), r * qSin(angle));
    }
    QPainterPath star;
    star.addPolygon(outline);
    star.closeSubpath();
    return star;
}

}  // namespace

QImage paintLargeIcon(const IconArt& art, int size)
{
    auto colour = [&](Colour c) { return QColor::fromRgb(art.palette[static_cast<std::size_t>(c)]); };
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const qreal line = 0.7;

    // The book: its cover behind, the stacked leaves, then the open pages.
    for (const qreal outer : {2.0, 30.0}) {
        const qreal dir = outer < 16 ? -1 : 1;
        p.setPen(QPen(colour(Cover), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colour(Cover));
        p.drawPath(pagePath(outer + dir * 0.4, 2.2));
        p.setBrush(colour(Edge));
        p.drawPath(pagePath(outer, 1.5));
        p.setPen(Qt::NoPen);
        p.setBrush(colour(PageShade));
        p.drawPath(pagePath(outer, 0.8));
        p.setPen(QPen(colour(Cover), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colour(Page));
        p.drawPath(pagePath(outer));
        for (int row = 0; row < 5; ++row) drawWriting(p, outer, row, colour(Ink));
    }
    // The light along the left page's outer edge.
    p.setPen(QPen(colour(White), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.1, 14.0), QPointF(3.1, 25.4));
    // The fold at the spine, shaded from the pages into the gutter.
    QLinearGradient gutter(14.6, 0, 17.4, 0);
    gutter.setColorAt(0, colour(PageShade));
    gutter.setColorAt(0.35, colour(SpineLight));
    gutter.setColorAt(0.5, colour(Spine));
    gutter.setColorAt(0.65, colour(SpineLight));
    gutter.setColorAt(1, colour(PageShade));
    p.setPen(Qt::NoPen);
    p.setBrush(gutter);
    p.drawRect(QRectF(14.6, 15.8, 2.8, 11.4));
    // The ribbon hanging below the book.
    p.setPen(QPen(colour(DarkRibbon), 0.4));
    p.setBrush(colour(Ribbon));
    QPainterPath ribbon;
    ribbon.moveTo(19.8, 27.6);
    ribbon.lineTo(21.2, 27.6);
    ribbon.lineTo(21.2, 31.6);
    ribbon.lineTo(20.5, 30.9);
    ribbon.lineTo(19.8, 31.6);
    ribbon.closeSubpath();
    p.drawPath(ribbon);

    // The star above the book, with its pale heart.
    const QPointF centre(16, 6.5);
    p.setPen(QPen(colour(DarkGold), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.setBrush(colour(Gold));
    p.drawPath(starPath(centre, 5.8, 3.4));
    QRadialGradient heart(centre, 2.4);
    heart.setColorAt(0, colour(PaleGold));
    heart.setColorAt(0.7, colour(PaleGold));
    heart.setColorAt(1, colour(Gold));
    p.setPen(Qt::NoPen);
    p.setBrush(heart);
    p.drawEllipse(centre, 2.4, 2.4);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace kestrava::art
