// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jpeg_encoder.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include "icc_profile.h"
#include "photoshop_block.h"

namespace kestrava::art {
namespace {

// With 1x1 sampling each coded unit is one 8×8 block, so 81 units make one row of blocks for a
// picture 648 pixels wide.
constexpr unsigned kRestartInterval = 81;
// A segment's 16-bit length counts its own two bytes, which leaves at most 65535 − 2 bytes of
// data.
constexpr std::size_t kLargestSegmentData = 65533;

// Owns a libjpeg compressor writing to a memory buffer. libjpeg's default
// error handler ends the program with a message; for a generator run by hand
// that is the right outcome.
class Compressor {
public:
    Compressor()
    {
        // The error manager must be set before jpeg_create_compress, which reports through it.
        info_.err = jpeg_std_error(&errors_);
        jpeg_create_compress(&info_);
        // libjpeg allocates and grows the output buffer and updates buffer_ and size_; the
        // destructor frees the buffer.
        jpeg_mem_dest(&info_, &buffer_, &size_);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&info_);
        std::free(buffer_);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    jpeg_compress_struct* operator->() { return &info_; }
    jpeg_compress_struct* get() { return &info_; }
    std::vector<std::uint8_t> bytes() const { return {buffer_, buffer_ + size_}; }

private:
    jpeg_compress_struct info_{};
    jpeg_error_mgr errors_{};
    unsigned char* buffer_ = nullptr;
    unsigned long size_ = 0;
};

std::vector<std::uint8_t> encode(const QImage& rgb, int quality, const std::vector<std::uint8_t>& app13)
{
    Compressor c;
    c->image_width = static_cast<JDIMENSION>(rgb.width());
    c->image_height = static_cast<JDIMENSION>(rgb.height());
    c->input_components = 3;
    c->in_color_space = JCS_RGB;
    // Defaults are set first because jpeg_set_defaults resets the quality tables and component
    // settings.
    jpeg_set_defaults(c.get());
    jpeg_set_quality(c.get(), quality, TRUE);
    c->dct_method = JDCT_ISLOW;
    c->optimize_coding = FALSE;
    for (int i = 0; i < 3; ++i) {
        c->comp_info[i].h_samp_factor = 1;
        c->comp_info[i].v_samp_factor = 1;
    }
    c->restart_interval = kRestartInterval;
    c->write_JFIF_header = TRUE;
    c->JFIF_major_version = 1;
    c->JFIF_minor_version = 2;
    c->density_unit = 1;  // dots per inch
    c->X_density = 72;
    c->Y_density = 72;
    c->write_Adobe_marker = TRUE;

    // Markers can only be written after the start and before the first scanline. The ICC profile,
    // which libjpeg splits into APP2 segments, and the APP13 block therefore go here.
    jpeg_start_compress(c.get(), TRUE);
    const std::vector<std::uint8_t> icc = srgbIccProfile();
    jpeg_write_icc_profile(c.get(), icc.data(), static_cast<unsigned>(icc.size()));
    jpeg_write_marker(c.get(), JPEG_APP0 + 13, app13.data(), static_cast<unsigned>(app13.size()));
    while (c->next_scanline < c->image_height) {
        // Format_RGB888 rows hold three bytes per pixel in R, G, B order, which matches the
        // three-component RGB input.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(c->next_scanline)));
        jpeg_write_scanlines(c.get(), &row, 1);
    }
    jpeg_finish_compress(c.get());
    return c.bytes();
}

}  // namespace

std::optional<EncodedPicture> encodeExactSize(const QImage& image, std::size_t exactSize)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const std::vector<std::uint8_t> bareBlock = photoshopBlock(0);
    // The APP13 block must fit in one segment, so the padding can grow only into the room left
    // after the bare block.
    const std::size_t roomForPadding = kLargestSegmentData - bareBlock.size();
    for (int quality = 100; quality >= 50; --quality) {
        const std::size_t bare = encode(rgb, quality, bareBlock).size();
        if (bare > exactSize)
            continue;
        const std::size_t padding = exactSize - bare;
        // Only the highest fitting quality is tried: an odd or too-large gap ends the search
        // instead of falling back to a lower quality. For example, a bare file of 225 401 bytes
        // against 225 433 gives 32 bytes of padding.
        if (padding > roomForPadding || padding % 2 != 0)
            return std::nullopt;
        EncodedPicture picture{encode(rgb, quality, photoshopBlock(padding)), quality, padding};
        // The padded file is measured again, because only its size shows that the padding added
        // exactly the gap.
        if (picture.bytes.size() != exactSize)
            return std::nullopt;
        return picture;
    }
    return std::nullopt;
}

}  // namespace kestrava::art
