// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window icon: its exact layout (two 16-colour images, 32x32 and 16x16),
// that Qt's icon reader decodes both, and that they are the committed pixel
// art they were written from.

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

#include "art_files.h"
#include "icon_painter.h"
#include "pixel_art.h"

namespace kestrava::art::test {
namespace {

std::uint32_t le16(const QByteArray& b, qsizetype i)
{
    return static_cast<std::uint8_t>(b[i]) | static_cast<std::uint8_t>(b[i + 1]) << 8;
}
std::uint32_t le32(const QByteArray& b, qsizetype i) { return le16(b, i) | le16(b, i + 2) << 16; }

struct ExpectedImage {
    int size;
    std::uint32_t bytes;   // header + palette + colour rows + mask rows
    std::uint32_t offset;
};
constexpr ExpectedImage kImages[] = {
    {32, 40 + 64 + 512 + 128, 6 + 2 * 16},
    {16, 40 + 64 + 128 + 64, 6 + 2 * 16 + 744},
};

TEST(Icon, LayoutIsTwoSixteenColourImages)
{
    const QByteArray icon = readArtFile("icon.ico");
    ASSERT_EQ(icon.size(), 1'078);
    EXPECT_EQ(icon.left(6), QByteArray("\0\0\1\0\2\0", 6));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "image " << i);
        const ExpectedImage& want = kImages[i];
        const qsizetype entry = 6 + 16 * i;
        EXPECT_EQ(static_cast<std::uint8_t>(icon[entry]), want.size);
        EXPECT_EQ(static_cast<std::uint8_t>(icon[entry + 1]), want.size);
        EXPECT_EQ(static_cast<std::uint8_t>(icon[entry + 2]), 16);  // colours
        EXPECT_EQ(le16(icon, entry + 6), 4u);                      // bits per pixel
        EXPECT_EQ(le32(icon, entry + 8), want.bytes);
        ASSERT_EQ(le32(icon, entry + 12), want.offset);
        const qsizetype header = want.offset;
        EXPECT_EQ(le32(icon, header), 40u);
        EXPECT_EQ(le32(icon, header + 4), std::uint32_t(want.size));
        EXPECT_EQ(le32(icon, header + 8), std::uint32_t(2 * want.size));  // colour rows and mask rows
        EXPECT_EQ(le16(icon, header + 14), 4u);
        EXPECT_EQ(le32(icon, header + 16), 0u);  // uncompressed
    }
}

TEST(Icon, QtDecodesBothImagesAsTheCommittedPixelArt)
{
    QString error;
    const auto art = parseIconArt(QString::fromUtf8(readArtFile("icon/icon.txt")), &error);
    ASSERT_TRUE(art.has_value()) << error.toStdString();
    ASSERT_EQ(art->images.size(), 2u);

    QByteArray icon = readArtFile("icon.ico");
    QBuffer buffer(&icon);
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "image " << i);
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = toImage(*art, art->images[static_cast<std::size_t>(i)]);
        ASSERT_EQ(decoded.size(), QSize(kImages[i].size, kImages[i].size));
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += decoded.pixel(x, y) != drawn.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// The large desktop icons are drawn from the art at their size: smooth, not
// pixels repeated; the art's 32-pixel image where they are shrunk to it; and
// as the painter draws them now.
TEST(Icon, LargeSizesAreDrawnFromTheArtAtTheirSize)
{
    QString error;
    const auto art = parseIconArt(QString::fromUtf8(readArtFile("icon/icon.txt")), &error);
    ASSERT_TRUE(art.has_value()) << error.toStdString();
    const QImage pixels = toImage(*art, art->images[0]);
    ASSERT_EQ(pixels.width(), 32);
    for (const int size : {128, 256}) {
        SCOPED_TRACE(size);
        QImage committed;
        ASSERT_TRUE(committed.loadFromData(readArtFile(qPrintable(QStringLiteral("icon-%1.png").arg(size)))));
        committed = committed.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(committed.size(), QSize(size, size));

        // An enlargement repeats each pixel in blocks of one colour; a
        // drawing has edges that blend, so most blocks are not of one colour
        // where the picture is not empty.
        const int block = size / 32;
        int drawnBlocks = 0, plainBlocks = 0;
        for (int by = 0; by < 32; ++by)
            for (int bx = 0; bx < 32; ++bx) {
                const QRgb first = committed.pixel(bx * block, by * block);
                bool plain = true;
                for (int y = 0; y < block && plain; ++y)
                    for (int x = 0; x < block && plain; ++x)
                        plain = committed.pixel(bx * block + x, by * block + y) == first;
                if (qAlpha(first) == 0 && plain) continue;
                ++drawnBlocks;
                plainBlocks += plain;
            }
        EXPECT_LT(plainBlocks, drawnBlocks * 3 / 4);

        // Shrunk to 32 pixels, it covers about where the art's pixels are opaque.
        const QImage shrunk = committed.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int agree = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                agree += (qAlpha(shrunk.pixel(x, y)) > 127) == (qAlpha(pixels.pixel(x, y)) > 127);
        EXPECT_GT(agree, 32 * 32 * 85 / 100);

        const QImage now = paintLargeIcon(*art, size);
        double difference = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = committed.pixel(x, y), b = now.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        EXPECT_LT(difference / (size * size), 2.0) << "the committed icon is not what the painter draws";
    }
}

// The art parser refuses what would silently give a wrong icon.
TEST(IconArt, RejectsMalformedArt)
{
    QString palette = QStringLiteral("palette\n");
    for (char letter : QByteArray("KWlpvmdDgGysrRcx"))
        if (letter)
            palette += QStringLiteral("%1 102030\n").arg(QLatin1Char(letter));
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"short row", palette + QStringLiteral("image 2\nKK\nK\n")},
        {"unknown letter", palette + QStringLiteral("image 2\nKK\nKZ\n")},
        {"missing rows", palette + QStringLiteral("image 2\nKK\n")},
        {"palette of fifteen", palette.section(QLatin1Char('\n'), 0, 15) + QStringLiteral("\nimage 1\nK\n")},
        {"bad colour", palette + QStringLiteral("Q 12345G\nimage 1\nK\n")},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(parseIconArt(c.text, &error).has_value()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    QString error;
    const auto good = parseIconArt(palette + QStringLiteral("image 2\nK.\n.W\n"), &error);
    ASSERT_TRUE(good.has_value()) << error.toStdString();
    EXPECT_EQ(good->images[0].indices, (std::vector<std::uint8_t>{0, 0, 0, 1}));
    EXPECT_EQ(good->images[0].transparent, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
}  // namespace kestrava::art::test
