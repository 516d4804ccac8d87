// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop icons: whole-factor scales of the icon file's images, pixel for
// pixel, from the largest image that divides the size.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <utility>

#include "app/desktop/icon_scaling.h"

namespace kestrava::desktop {
namespace {

// A square image with a different colour at every pixel, partly transparent.
QImage patterned(int side, int seed) {
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, qRgba(seed, x * 16, y * 16, (x + y) % 2 ? 255 : 0));
    return image;
}

// Every pixel of `icon` is the pixel of `source` it lies over.
void expectWholeFactorScale(const QImage& icon, const QImage& source) {
    const int factor = icon.width() / source.width();
    ASSERT_EQ(icon.width(), source.width() * factor);
    ASSERT_EQ(icon.height(), icon.width());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            ASSERT_EQ(icon.pixel(x, y), source.pixel(x / factor, y / factor)) << "at " << x << "," << y;
}

TEST(IconScaling, RepeatsEachPixelOfTheLargestImageThatDivides) {
    const QList<QImage> images = {patterned(2, 10), patterned(4, 20), patterned(3, 30)};
    const struct {
        int size;
        int from;  // index into images
    } cases[] = {{2, 0}, {4, 1}, {6, 2}, {8, 1}, {10, 0}, {12, 1}, {9, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        expectWholeFactorScale(iconAtSize(images, c.size), images[c.from]);
    }
    EXPECT_TRUE(iconAtSize(images, 5).isNull());
    EXPECT_TRUE(iconAtSize({}, 16).isNull());
    EXPECT_TRUE(iconAtSize({QImage(2, 4, QImage::Format_ARGB32)}, 4).isNull());
}

TEST(IconScaling, ProgramIconAtEveryThemeSize) {
    QImageReader reader(QStringLiteral(KESTRAVA_ICON), "ico");
    QList<QImage> images;
    do images.append(reader.read().convertToFormat(QImage::Format_ARGB32));
    while (reader.jumpToNextImage());
    ASSERT_EQ(images.size(), 2);
    const QImage& large = images[0].width() == 32 ? images[0] : images[1];
    const QImage& small = images[0].width() == 16 ? images[0] : images[1];
    const std::pair<int, const QImage*> sizes[] = {{16, &small}, {32, &large},  {48, &small},
                                                   {64, &large}, {128, &large}, {256, &large}};
    for (const auto& [size, source] : sizes) {
        SCOPED_TRACE(size);
        expectWholeFactorScale(iconAtSize(images, size), *source);
    }
}

}  // namespace
}  // namespace kestrava::desktop
