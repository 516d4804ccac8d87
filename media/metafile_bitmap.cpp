// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/metafile_bitmap.h"

#include "media/bitmap_header_layout.h"
#include "media/compound_file.h"
#include "media/object_streams.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace kestrava::media {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::uint16_t kEndOfFile = 0x0000;
constexpr std::uint16_t kDibBitBlt = 0x0940;
constexpr std::uint16_t kDibStretchBlt = 0x0B41;
constexpr std::uint16_t kStretchDib = 0x0F43;

// Where the bitmap starts inside a record's parameters, counted in bytes.
std::optional<std::size_t> bitmapParameterOffset(std::uint16_t function) {
    switch (function) {
        case kDibBitBlt: return 4 + 6 * 2;
        case kDibStretchBlt: return 4 + 8 * 2;
        case kStretchDib: return 4 + 2 + 8 * 2;
        default: return std::nullopt;
    }
}

std::int32_t signed32(std::uint32_t v) { return static_cast<std::int32_t>(v); }

Result<RgbBitmap> decodeDib(Bytes dib, std::size_t base) {
    namespace bh = bitmap_header;
    ByteReader in(dib, base);
    ByteReader::Fields h;
    if (!in.fields(bh::kSize, h) || h.u32(bh::kHeaderSize) < bh::kSize || h.u32(bh::kHeaderSize) > dib.size())
        return reject("bitmap-header", base, "no bitmap information header of at least 40 bytes");
    const std::size_t headerSize = h.u32(bh::kHeaderSize);
    const std::int32_t width = signed32(h.u32(bh::kWidth));
    const std::int32_t storedHeight = signed32(h.u32(bh::kHeight));
    const std::uint16_t bits = h.u16(bh::kBitsPerPixel);
    const std::uint32_t compression = h.u32(bh::kCompression);
    const std::uint32_t coloursUsed = h.u32(bh::kColoursUsed);
    // Compared each way: the magnitude of the most negative height does not fit its type.
    if (width <= 0 || width > 4096 || storedHeight == 0 || storedHeight < -4096 || storedHeight > 4096)
        return reject("bitmap-size", base + bh::kWidth, "the bitmap is not 1 to 4096 pixels each way");
    if (compression != 0) return reject("bitmap-compression", base + bh::kCompression, "the bitmap is compressed");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return reject("bitmap-depth", base + bh::kBitsPerPixel, std::to_string(bits) + " bits per pixel");

    const std::size_t paletteSize = bits <= 8 ? (coloursUsed ? coloursUsed : (1u << bits)) : 0;
    if (bits <= 8 && paletteSize > (1u << bits))
        return reject("bitmap-palette", base + bh::kColoursUsed, "more colours than the depth can index");
    const std::size_t paletteAt = headerSize;
    const std::size_t pixelsAt = paletteAt + 4 * paletteSize;
    const int height = std::abs(storedHeight);
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    if (pixelsAt + rowBytes * height > dib.size())
        return reject("bitmap-truncated", base + dib.size(), "the pixels run past the end of the record");

    RgbBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Positive heights store the bottom row first.
        const int storedRow = storedHeight > 0 ? height - 1 - y : y;
        const std::uint8_t* row = dib.data() + pixelsAt + rowBytes * storedRow;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* bgr = nullptr;
            if (bits >= 24) {
                bgr = row + x * (bits / 8);
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= paletteSize)
                    return reject("bitmap-palette", base + pixelsAt + rowBytes * storedRow + bit / 8,
                                  "a pixel names colour " + std::to_string(index) + " of " +
                                      std::to_string(paletteSize));
                bgr = dib.data() + paletteAt + 4 * index;
            }
            bitmap.rgb.push_back(bgr[2]);
            bitmap.rgb.push_back(bgr[1]);
            bitmap.rgb.push_back(bgr[0]);
        }
    }
    return bitmap;
}

}  // namespace

Result<RgbBitmap> decodeMetafileBitmap(Bytes metafile) {
    std::size_t at = 0;
    if (readU32(metafile, 0) == kPlaceableKey) at = kPlaceableHeaderSize;
    const auto headerWords = readU16(metafile, at + 2);
    if (!headerWords || *headerWords < 9 || !holds(metafile, at, 2 * std::size_t{*headerWords}))
        return reject("metafile-header", std::min(at, metafile.size()), "no whole metafile header");
    at += 2 * std::size_t{*headerWords};
    while (true) {
        const auto words = readU32(metafile, at);
        const auto function = readU16(metafile, at + 4);
        if (!words || !function) return reject("metafile-end", at, "the records end without an end-of-file record");
        if (*words < 3 || *words > (metafile.size() - at) / 2)
            return reject("metafile-record-size", at, "a record of " + std::to_string(*words) + " words");
        if (*function == kEndOfFile) return reject("metafile-no-bitmap", at, "no record draws a bitmap");
        const Bytes parameters = metafile.subspan(at + 6, 2 * std::size_t{*words} - 6);
        if (const auto offset = bitmapParameterOffset(*function); offset && *offset < parameters.size())
            return decodeDib(parameters.subspan(*offset), at + 6 + *offset);
        at += 2 * std::size_t{*words};
    }
}

Result<RgbBitmap> presentedBitmap(Bytes compoundFile) {
    auto file = CompoundFile::open(compoundFile);
    if (!file) return file.rejection();
    const DirectoryEntry* entry = file->findInRoot(kPresentationStreamName);
    if (!entry || entry->type != kEntryStream)
        return reject("missing-stream", file->root().offset, "the object caches no presentation picture");
    auto stream = file->readStream(*entry);
    if (!stream) return stream.rejection();
    auto picture = parsePresentation(*stream);
    if (!picture) return picture.rejection();
    return decodeMetafileBitmap(picture->metafile);
}

}  // namespace kestrava::media
