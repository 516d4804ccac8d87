// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/metafile_bitmap.h"

#include "base/cursor.h"
#include "media/bitmap_header_layout.h"
#include "media/compound_file.h"
#include "media/object_streams.h"
#include "media/rules.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace kestrava::media {

namespace {

// Only this first u32 tells the two layouts apart: when it matches, the standard header starts 22
// bytes in, and any other value puts it at offset 0.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
// The metafile header: its type (u16), its size in words (u16), the rest.
constexpr std::size_t kHeaderTypeSize = 2;
// A header below 9 words is rejected, and a longer one is skipped whole by its own word count.
constexpr std::uint16_t kMinHeaderWords = 9;
// A record: its size in words (u32), its function (u16), its parameters.
constexpr std::size_t kRecordHeaderSize = 6;
// Three words is the 6-byte record header alone, so once this minimum holds, 2 * words - 6 cannot
// underflow.
constexpr std::uint32_t kMinRecordWords = 3;
constexpr std::uint16_t kEndOfFile = 0x0000;
constexpr std::uint16_t kDibBitBlt = 0x0940;
constexpr std::uint16_t kDibStretchBlt = 0x0B41;
constexpr std::uint16_t kStretchDib = 0x0F43;

// Where the bitmap starts inside a record's parameters, counted in bytes.
std::optional<std::size_t> bitmapParameterOffset(std::uint16_t function) {
    // Each offset is the 4-byte raster operation followed by the record's fixed 16-bit fields,
    // with STRETCHDIB having one more u16 before its eight. Functions that give nullopt are walked
    // past by the record loop.
    switch (function) {
        case kDibBitBlt: return 4 + 6 * 2;
        case kDibStretchBlt: return 4 + 8 * 2;
        case kStretchDib: return 4 + 2 + 8 * 2;
        default: return std::nullopt;
    }
}

// The stored bits are reinterpreted as two's complement, so a stored 0xFFFFFFFE height reads as
// -2, which means top-down.
std::int32_t signed32(std::uint32_t v) { return static_cast<std::int32_t>(v); }

// `dib` runs from the bitmap header to the end of the record's parameters, and `base` is its
// offset in the metafile, used only to place rejections. Size, compression, depth and palette are
// all checked before any pixel is read.
Result<RgbBitmap> decodeDib(Bytes dib, std::size_t base) {
    namespace bh = bitmap_header;
    Cursor in(dib, base);
    const Cursor::Fields h = in.fields<bh::kSize>(rule::kBitmapHeader);
    // The header may be longer than 40 bytes, with its extra fields left unread, but not longer
    // than the bytes held, and that bound keeps the seek below inside the record.
    if (!in || h.u32(bh::kHeaderSize) < bh::kSize || h.u32(bh::kHeaderSize) > dib.size())
        return reject(rule::kBitmapHeader, base, "no bitmap information header of at least 40 bytes");
    const std::size_t headerSize = h.u32(bh::kHeaderSize);
    const std::int32_t width = signed32(h.u32(bh::kWidth));
    const std::int32_t storedHeight = signed32(h.u32(bh::kHeight));
    const std::uint16_t bits = h.u16(bh::kBitsPerPixel);
    const std::uint32_t compression = h.u32(bh::kCompression);
    const std::uint32_t coloursUsed = h.u32(bh::kColoursUsed);
    // Compared each way: the magnitude of the most negative height does not fit its type.
    if (width <= 0 || width > 4096 || storedHeight == 0 || storedHeight < -4096 || storedHeight > 4096)
        return reject(rule::kBitmapSize, base + bh::kWidth, "the bitmap is not 1 to 4096 pixels each way");
    if (compression != 0) return reject(rule::kBitmapCompression, base + bh::kCompression, "the bitmap is compressed");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return reject(rule::kBitmapDepth, base + bh::kBitsPerPixel, std::to_string(bits) + " bits per pixel");

    // At 8 bits with colours-used 0 the table holds 256 entries, while colours-used 16 gives 16
    // entries, and any pixel naming 16 or more is then rejected. Deeper pixels carry their own
    // colour.
    const std::size_t paletteSize = bits <= 8 ? (coloursUsed ? coloursUsed : (1u << bits)) : 0;
    if (bits <= 8 && paletteSize > (1u << bits))
        return reject(rule::kBitmapPalette, base + bh::kColoursUsed, "more colours than the depth can index");
    // The palette after the header, then the rows, each padded to four bytes.
    const int height = std::abs(storedHeight);
    // Rows are padded to 4 bytes: width 5 at 4 bits is 20 bits, giving (20 + 31) / 32 * 4 = 4
    // bytes, and at 24 bits it is 120 bits, giving 16 bytes.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    in.seek(base + headerSize, rule::kBitmapTruncated);  // within the record: checked above
    const Bytes palette = in.bytes(4 * paletteSize, rule::kBitmapTruncated, base + dib.size());
    // The palette and all rows are taken through the cursor, so both are checked against the
    // record's end and the row subspans below stay in range.
    const Bytes pixels = in.bytes(rowBytes * height, rule::kBitmapTruncated, base + dib.size());
    if (!in) return in.rejection("the pixels run past the end of the record");

    RgbBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Positive heights store the bottom row first.
        const int storedRow = storedHeight > 0 ? height - 1 - y : y;
        const Bytes row = pixels.subspan(rowBytes * storedRow, rowBytes);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* bgr = nullptr;
            if (bits >= 24) {
                // A 24-bit pixel is 3 bytes and a 32-bit pixel is 4 bytes, whose fourth byte is
                // never read.
                bgr = row.data() + x * (bits / 8);
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                // Pixels are packed from the high bit: at 4 bits, x = 0 shifts by 8 - 4 - 0 = 4
                // for the high nibble, and x = 1 shifts by 0 for the low one.
                const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // This can only happen when colours-used is below 2 to the power of the depth.
                if (index >= paletteSize)
                    return reject(rule::kBitmapPalette, in.offsetOf(row.data()) + bit / 8,
                                  "a pixel names colour " + std::to_string(index) + " of " +
                                      std::to_string(paletteSize));
                bgr = palette.data() + 4 * index;
            }
            // Stored entries are blue, green, red, and the output is red, green, blue.
            bitmap.rgb.push_back(bgr[2]);
            bitmap.rgb.push_back(bgr[1]);
            bitmap.rgb.push_back(bgr[0]);
        }
    }
    return bitmap;
}

}  // namespace

// Records are walked from the end of the header, each by its own word count. The first record that
// draws a bitmap and whose parameters reach past the bitmap offset is decoded, and its result,
// success or rejection, is returned. An end-of-file record met first, or records running out, is a
// rejection.
Result<RgbBitmap> decodeMetafileBitmap(Bytes metafile) {
    // An optional placeable header, told by its key, comes first.
    Cursor key(metafile);
    const std::size_t headerAt = key.u32(rule::kMetafileHeader) == kPlaceableKey ? kPlaceableHeaderSize : 0;
    Cursor in(metafile);
    // The header is read twice: its word count is taken at byte 2, then the cursor returns to the
    // header's start and skips that many words.
    in.seek(headerAt, rule::kMetafileHeader);
    in.skip(kHeaderTypeSize, rule::kMetafileHeader);
    const std::uint16_t headerWords = in.u16(rule::kMetafileHeader);
    in.seek(headerAt, rule::kMetafileHeader);
    in.skip(2 * std::size_t{headerWords}, rule::kMetafileHeader);
    if (!in || headerWords < kMinHeaderWords)
        return reject(rule::kMetafileHeader, std::min(headerAt, metafile.size()), "no whole metafile header");
    while (true) {
        const std::size_t at = in.offset();
        const std::uint32_t words = in.u32(rule::kMetafileEnd);
        const std::uint16_t function = in.u16(rule::kMetafileEnd, at);
        if (!in) return in.rejection("the records end without an end-of-file record");
        const auto size = [&] { return "a record of " + std::to_string(words) + " words"; };
        if (words < kMinRecordWords) return reject(rule::kMetafileRecordSize, at, size());
        // A 3-word record has no parameters, and a record of 20 words has 34 bytes of them.
        const Bytes parameters = in.bytes(2 * std::size_t{words} - kRecordHeaderSize, rule::kMetafileRecordSize, at);
        if (!in) return in.rejection(size());
        // The end-of-file record is recognised only after its size has been checked.
        if (function == kEndOfFile) return reject(rule::kMetafileNoBitmap, at, "no record draws a bitmap");
        // A drawing record whose parameters stop at or before the bitmap offset is passed over
        // like any other record.
        if (const auto offset = bitmapParameterOffset(function); offset && *offset < parameters.size())
            return decodeDib(parameters.subspan(*offset), in.offsetOf(parameters.data()) + *offset);
    }
}

// The presentation stream is found in the root storage and parsed, and the metafile it holds is
// decoded. Each step's rejection is returned unchanged, and the decoder's offsets count from the
// metafile, not from the compound file.
Result<RgbBitmap> presentedBitmap(Bytes compoundFile) {
    auto file = CompoundFile::open(compoundFile);
    if (!file) return file.rejection();
    const DirectoryEntry* entry = file->findInRoot(kPresentationStreamName);
    // An entry with this name that is a storage, not a stream, is rejected the same way as a
    // missing one.
    if (!entry || entry->type != kEntryStream)
        return reject(rule::kMissingStream, file->root().offset, "the object caches no presentation picture");
    auto stream = file->readStream(*entry);
    if (!stream) return stream.rejection();
    auto picture = parsePresentation(*stream);
    if (!picture) return picture.rejection();
    return decodeMetafileBitmap(picture->metafile);
}

}  // namespace kestrava::media
