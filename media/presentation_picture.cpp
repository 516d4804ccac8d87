// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cached presentation picture of every sound object: a metafile picture
// of 846 x 846 hundredths of a millimetre whose one drawing record stretches
// the 32x32 loudspeaker bitmap over the whole extent.

#include <cassert>

#include "base/byte_sink.h"
#include "media/bitmap_header_layout.h"
#include "media/loudspeaker_art.h"
#include "media/object_streams.h"
#include "media/sound_object.h"

namespace kestrava::media {

namespace {

constexpr std::uint16_t kSetMapMode = 0x0103;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr std::uint16_t kDibStretchBlt = 0x0B41;
constexpr std::uint16_t kAnisotropic = 8;
constexpr std::uint32_t kSourceCopy = 0x00CC0020;
constexpr std::size_t kRowBytes = 3 * kLoudspeakerSize;  // 96, already a multiple of 4

// The device-independent bitmap: information header, then rows bottom first in B, G, R order.
std::vector<std::uint8_t> loudspeakerDib() {
    std::vector<std::uint8_t> bytes;
    ByteSink w(bytes);
    w.u32(bitmap_header::kSize);
    w.u32(kLoudspeakerSize);  // width
    w.u32(kLoudspeakerSize);  // height, positive: bottom row first
    w.u16(1);                 // planes
    w.u16(24);                // bits per pixel
    w.u32(0);                 // no compression
    w.u32(0);                 // image size (may be 0 when uncompressed)
    w.u32(0);                 // horizontal resolution
    w.u32(0);                 // vertical resolution
    w.u32(0);                 // colours used
    w.u32(0);                 // important colours
    const std::vector<std::uint8_t> rgb = loudspeakerRgb();
    for (int row = kLoudspeakerSize - 1; row >= 0; --row)
        for (int x = 0; x < kLoudspeakerSize; ++x) {
            const std::uint8_t* p = &rgb[row * kRowBytes + 3 * x];
            w.u8(p[2]);
            w.u8(p[1]);
            w.u8(p[0]);
        }
    return bytes;
}

std::vector<std::uint8_t> loudspeakerMetafile() {
    const std::vector<std::uint8_t> dib = loudspeakerDib();
    const auto blitWords = static_cast<std::uint32_t>(3 + 2 + 8 + dib.size() / 2);
    const std::uint32_t totalWords = 9 + 4 + 5 + 5 + blitWords + 3;

    std::vector<std::uint8_t> bytes;
    ByteSink w(bytes);
    w.u16(1);           // memory metafile
    w.u16(9);           // header size in words
    w.u16(0x0300);      // version
    w.u32(totalWords);  // size in words
    w.u16(0);           // objects
    w.u32(blitWords);   // largest record
    w.u16(0);           // parameters

    w.u32(4);
    w.u16(kSetMapMode);
    w.u16(kAnisotropic);

    // Record parameters are stored in reverse: y before x, height before width.
    w.u32(5);
    w.u16(kSetWindowOrg);
    w.u16(0);
    w.u16(0);

    w.u32(5);
    w.u16(kSetWindowExt);
    w.u16(static_cast<std::uint16_t>(kPictureExtent));
    w.u16(static_cast<std::uint16_t>(kPictureExtent));

    w.u32(blitWords);
    w.u16(kDibStretchBlt);
    w.u32(kSourceCopy);
    w.u16(kLoudspeakerSize);  // source height
    w.u16(kLoudspeakerSize);  // source width
    w.u16(0);                 // source y
    w.u16(0);                 // source x
    w.u16(static_cast<std::uint16_t>(kPictureExtent));  // destination height
    w.u16(static_cast<std::uint16_t>(kPictureExtent));  // destination width
    w.u16(0);                                           // destination y
    w.u16(0);                                           // destination x
    w.bytes(dib);

    w.u32(3);  // end of file
    w.u16(0);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> loudspeakerRgb() {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(kRowBytes * kLoudspeakerSize);
    for (char c : loudspeakerArt()) {
        if (c == '\n') continue;
        const Rgb colour = artColour(c).value_or(Rgb{255, 255, 255});
        rgb.push_back(colour.red);
        rgb.push_back(colour.green);
        rgb.push_back(colour.blue);
    }
    assert(rgb.size() == kRowBytes * kLoudspeakerSize);
    return rgb;
}

const std::vector<std::uint8_t>& presentationStream() {
    static const std::vector<std::uint8_t> stream = [] {
        const std::vector<std::uint8_t> metafile = loudspeakerMetafile();
        std::vector<std::uint8_t> bytes;
        ByteSink w(bytes);
        w.u32(0xFFFFFFFF);  // a standard clipboard format number follows
        w.u32(kMetafilePictureFormat);
        w.u32(4);           // no target device
        w.u32(kContentAspect);
        w.u32(0xFFFFFFFF);  // lindex -1
        w.u32(2);           // advise flags: prime first
        w.u32(0);
        w.u32(kPictureExtent);
        w.u32(kPictureExtent);
        w.u32(static_cast<std::uint32_t>(metafile.size()));
        w.bytes(metafile);
        w.zeros(18);  // trailer
        return bytes;
    }();
    return stream;
}

}  // namespace kestrava::media
