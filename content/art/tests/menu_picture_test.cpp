// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu picture as the main window stores it: its exact length and JPEG
// layout, that both Qt and libjpeg decode it, and that every click area of
// the main window lies over the button or word drawn for it.

#include <QColorSpace>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include "art_files.h"
#include "jpeg_segments.h"

namespace kestrava::art::test {
namespace {

constexpr int kWidth = 645;
constexpr int kHeight = 377;

const JpegSegment* find(const std::vector<JpegSegment>& segments, std::uint8_t marker)
{
    const auto it = std::find_if(segments.begin(), segments.end(),
                                 [marker](const JpegSegment& s) { return s.marker == marker; });
    return it == segments.end() ? nullptr : &*it;
}

std::uint8_t at(const QByteArray& bytes, qsizetype i) { return static_cast<std::uint8_t>(bytes[i]); }
int be16(const QByteArray& bytes, qsizetype i) { return at(bytes, i) << 8 | at(bytes, i + 1); }

class MenuPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { file_ = new QByteArray(readArtFile("menu.jpg")); }
    static void TearDownTestSuite() { delete file_; }
    static const QByteArray& file() { return *file_; }

private:
    static inline QByteArray* file_ = nullptr;
};

TEST_F(MenuPicture, HasTheStoredLengthAndOpening)
{
    ASSERT_EQ(file().size(), 225'433);
    EXPECT_EQ(file().left(4), QByteArray("\xFF\xD8\xFF\xE0", 4));
    EXPECT_EQ(file().right(2), QByteArray("\xFF\xD9", 2));
}

TEST_F(MenuPicture, HeaderSegmentsCarryTheStoredValues)
{
    const auto segments = headerSegments(file());
    ASSERT_TRUE(segments.has_value());

    const JpegSegment* jfif = find(*segments, 0xE0);
    ASSERT_NE(jfif, nullptr);
    ASSERT_GE(jfif->payload.size(), 14);
    EXPECT_EQ(jfif->payload.left(5), QByteArray("JFIF\0", 5));
    EXPECT_EQ(at(jfif->payload, 5), 1);   // version 1.02
    EXPECT_EQ(at(jfif->payload, 6), 2);
    EXPECT_EQ(at(jfif->payload, 7), 1);   // dots per inch
    EXPECT_EQ(be16(jfif->payload, 8), 72);
    EXPECT_EQ(be16(jfif->payload, 10), 72);

    // Baseline and nothing else: no progressive, extended or lossless frame.
    for (const JpegSegment& s : *segments) {
        const bool frame = s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 && s.marker != 0xC8 &&
                           s.marker != 0xCC;
        if (frame) {
            EXPECT_EQ(s.marker, 0xC0) << "frame marker " << int(s.marker);
        }
    }
    const JpegSegment* frame = find(*segments, 0xC0);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->payload.size(), 6 + 3 * 3);
    EXPECT_EQ(at(frame->payload, 0), 8);
    EXPECT_EQ(be16(frame->payload, 1), kHeight);
    EXPECT_EQ(be16(frame->payload, 3), kWidth);
    EXPECT_EQ(at(frame->payload, 5), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(at(frame->payload, 6 + 3 * c + 1), 0x11) << "component " << c;

    const JpegSegment* restart = find(*segments, 0xDD);
    ASSERT_NE(restart, nullptr);
    ASSERT_EQ(restart->payload.size(), 2);
    EXPECT_EQ(be16(restart->payload, 0), 81);

    const JpegSegment* resources = find(*segments, 0xED);
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(resources->payload.startsWith(QByteArray("Photoshop 3.0\0", 14)));
    const JpegSegment* profile = find(*segments, 0xE2);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->payload.startsWith(QByteArray("ICC_PROFILE\0\x01\x01", 14)));
    const JpegSegment* adobe = find(*segments, 0xEE);
    ASSERT_NE(adobe, nullptr);
    ASSERT_EQ(adobe->payload.size(), 12);
    EXPECT_TRUE(adobe->payload.startsWith("Adobe"));
    EXPECT_EQ(at(adobe->payload, 11), 1);  // transform: YCbCr
}

TEST_F(MenuPicture, DecodesWithQtIncludingItsColourProfile)
{
    const QImage image = QImage::fromData(file(), "JPEG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(kWidth, kHeight));
    EXPECT_TRUE(image.colorSpace().isValid());
}

// libjpeg reports errors through a handler that must not return.
struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf escape{};
};

void leave(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

void silent(j_common_ptr, int) {}

struct LibjpegResult {
    bool decoded = false;
    long warnings = 0;
    unsigned width = 0, height = 0, rows = 0;
    bool profile = false;
};

// Plain data only between setjmp and longjmp.
LibjpegResult decodeWithLibjpeg(const QByteArray& file, std::vector<unsigned char>& row)
{
    LibjpegResult result;
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    errors.manager.emit_message = silent;
    jpeg_create_decompress(&info);
    if (setjmp(errors.escape) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.constData()),
                     static_cast<unsigned long>(file.size()));
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
        jpeg_read_header(&info, TRUE);
        JOCTET* icc = nullptr;
        unsigned iccLength = 0;
        result.profile = jpeg_read_icc_profile(&info, &icc, &iccLength) && iccLength > 128;
        std::free(icc);
        jpeg_start_decompress(&info);
        result.width = info.output_width;
        result.height = info.output_height;
        row.resize(static_cast<std::size_t>(info.output_width) * static_cast<std::size_t>(info.output_components));
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[1] = {row.data()};
            result.rows += jpeg_read_scanlines(&info, rows, 1);
        }
        jpeg_finish_decompress(&info);
        result.decoded = true;
    }
    result.warnings = errors.manager.num_warnings;
    jpeg_destroy_decompress(&info);
    return result;
}

TEST_F(MenuPicture, DecodesWithLibjpegWithoutWarnings)
{
    std::vector<unsigned char> row;
    const LibjpegResult result = decodeWithLibjpeg(file(), row);
    ASSERT_TRUE(result.decoded);
    EXPECT_EQ(result.warnings, 0);  // a broken restart sequence or stray data would warn
    EXPECT_EQ(result.width, unsigned(kWidth));
    EXPECT_EQ(result.height, unsigned(kHeight));
    EXPECT_EQ(result.rows, unsigned(kHeight));
    EXPECT_TRUE(result.profile);
}

// The click areas of the main window in pixels (the stored twips / 15), in
// reading order: right column top to bottom, then the left column.
QRect chapterHotspot(int index)
{
    static constexpr int kTops[] = {16, 64, 112, 168, 216, 272, 320};
    return {index < 7 ? 464 : 16, kTops[index % 7], 169, 41};
}
const QRect kExitHotspot(296, 336, 49, 25);

// Drawn ink: the button outlines, captions and the exit word are dark purple;
// the ground, its ornaments and the title panel's lines are far lighter.
bool isInk(QRgb pixel) { return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 330; }

QRect inkBounds(const QImage& image, const QRect& area)
{
    QRect bounds;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST_F(MenuPicture, EveryChapterHotspotLiesOverItsDrawnButton)
{
    const QImage image = QImage::fromData(file(), "JPEG");
    ASSERT_FALSE(image.isNull());
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(testing::Message() << "chapter button " << i);
        const QRect hotspot = chapterHotspot(i);
        // A drawn edge more than 3 pixels outside the hotspot is already a
        // fault, so 5 pixels of search around it suffice (and keep the
        // picture's border out of reach).
        const QRect drawn = inkBounds(image, hotspot.adjusted(-5, -5, 5, 5));
        ASSERT_FALSE(drawn.isNull());
        EXPECT_NEAR(drawn.width(), 170, 4);
        EXPECT_NEAR(drawn.height(), 37, 3);
        // How far the hotspot reaches beyond each drawn edge (negative: stops short).
        const int beyond[] = {drawn.left() - hotspot.left(), drawn.top() - hotspot.top(),
                              hotspot.right() - drawn.right(), hotspot.bottom() - drawn.bottom()};
        for (int edge = 0; edge < 4; ++edge) {
            EXPECT_GE(beyond[edge], -3) << "edge " << edge;
            EXPECT_LE(beyond[edge], 7) << "edge " << edge;
        }
        // The caption: ink inside the button's face, away from its outline.
        EXPECT_FALSE(inkBounds(image, drawn.adjusted(5, 5, -5, -5)).isNull());
    }
}

TEST_F(MenuPicture, ExitHotspotCoversTheExitWord)
{
    const QImage image = QImage::fromData(file(), "JPEG");
    ASSERT_FALSE(image.isNull());
    const QRect word = inkBounds(image, kExitHotspot.adjusted(-20, -10, 20, 8));
    ASSERT_FALSE(word.isNull());
    EXPECT_TRUE(kExitHotspot.contains(word)) << word.x() << "," << word.y() << " " << word.width() << "x"
                                             << word.height();
    EXPECT_GE(word.width(), 20);  // a word, not a speck
}

}  // namespace
}  // namespace kestrava::art::test
