// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/directory.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/byte_sink.h"
#include "base/cursor.h"
#include "base/write_refused.h"
#include "forms/rules.h"

namespace kestrava::forms {
namespace {

// An entry: its size, the window GUID, reserved bytes, the class index and
// size, reserved bytes, the stream size, reserved bytes, the stream location
// and the field offset.
constexpr std::size_t kSizeOffset = 0x00;
// The offsets tile the 80 bytes with no gap: the GUID at 0x04 runs 16 bytes to the reserved span
// at 0x14, whose 16 bytes end at 0x24; 0x2C + 20 = 0x40; 0x44 + 4 = 0x48; the last u32 at 0x4C
// ends at 0x50, the entry size.
constexpr std::size_t kGuidOffset = 0x04;
constexpr std::size_t kClassIndexOffset = 0x24;
constexpr std::size_t kClassSizeOffset = 0x28;
constexpr std::size_t kStreamSizeOffset = 0x40;
constexpr std::size_t kStreamLocationOffset = 0x48;
constexpr std::size_t kFieldOffsetOffset = 0x4C;
// A reserved span is given by its start within the entry and its length in bytes.
struct ReservedRange {
    std::size_t offset, size;
};
constexpr ReservedRange kReservedAfterGuid{0x14, 16};
constexpr ReservedRange kReservedAfterClassSize{0x2C, 20};
constexpr ReservedRange kReservedAfterStreamSize{0x44, 4};
// reservedFieldsZero checks these three spans, and writeDirectoryEntry writes the same three as
// zeros in stored order, so the two must change together.
constexpr std::array kReservedRanges = {kReservedAfterGuid, kReservedAfterClassSize, kReservedAfterStreamSize};
constexpr std::size_t kStreamAlignment = 4;

// Entry i starts i x 80 bytes past the directory; for example, entry 3 of a directory at 0 starts
// at 240. The cast widens i before the multiply, so the product is computed in size_t.
std::size_t entryOffset(std::size_t directoryOffset, std::uint32_t i) {
    return directoryOffset + static_cast<std::size_t>(i) * kDirectoryEntrySize;
}

// Entry i's fields, or a fault of the directory's bounds named at the entry.
Cursor::Fields entryFields(Cursor& in, std::size_t directoryOffset, std::uint32_t i) {
    // The seek, the skip and the field read all carry the directory-bounds rule and the entry's
    // own offset, so a fault from any of the three is reported at the entry.
    const std::size_t at = entryOffset(directoryOffset, i);
    in.seek(directoryOffset, rule::kDirectoryBounds, at);
    in.skip(static_cast<std::size_t>(i) * kDirectoryEntrySize, rule::kDirectoryBounds, at);
    return in.fields<kDirectoryEntrySize>(rule::kDirectoryBounds, at);
}

}  // namespace

// Reads the fields through entryFields, refuses any entry whose size field is not 80, and then
// copies the GUID and the five u32 fields into a DirectoryEntry.
Result<DirectoryEntry> readDirectoryEntry(Bytes image, std::size_t directoryOffset, std::uint32_t i) {
    Cursor in(image);
    const Cursor::Fields f = entryFields(in, directoryOffset, i);
    // The cursor's fault becomes the result here, with the entry index in its message; f is not
    // read once the cursor has failed.
    if (!in) return in.rejection("directory entry " + std::to_string(i) + " lies outside the image");
    const std::uint32_t size = f.u32(kSizeOffset);
    // The size field is the only content check on an entry, and its fault points at the size field
    // itself.
    if (size != kDirectoryEntrySize)
        return reject(rule::kEntrySize, entryOffset(directoryOffset, i) + kSizeOffset,
                      "entry size " + std::to_string(size) + " is not 80");
    DirectoryEntry entry;
    std::ranges::copy(f.bytes(kGuidOffset, entry.windowGuid.bytes.size()), entry.windowGuid.bytes.begin());
    entry.classIndex = f.u32(kClassIndexOffset);
    entry.classSize = f.u32(kClassSizeOffset);
    entry.streamSize = f.u32(kStreamSizeOffset);
    entry.streamLocation = f.u32(kStreamLocationOffset);
    entry.fieldOffset = f.u32(kFieldOffsetOffset);
    return entry;
}

// Walks the same bounds as readDirectoryEntry but reports no fault. An entry outside the image
// gives false, as does any nonzero byte in one of the three reserved spans.
bool reservedFieldsZero(Bytes image, std::size_t directoryOffset, std::uint32_t i) {
    Cursor in(image);
    const Cursor::Fields f = entryFields(in, directoryOffset, i);
    // in.ok() comes first, and && short-circuits, so the reserved bytes of a failed read are never
    // examined.
    return in.ok() && std::ranges::all_of(kReservedRanges, [&](ReservedRange r) {
               return std::ranges::all_of(f.bytes(r.offset, r.size), [](std::uint8_t b) { return b == 0; });
           });
}

// Reads the entry, then takes streamSize bytes at streamLocation. A fault in either the seek or
// the byte read is named at the entry's location field, the field that sent the read there.
Result<Bytes> locateStream(Bytes image, std::size_t directoryOffset, std::uint32_t i) {
    KESTRAVA_TRY(const DirectoryEntry entry, readDirectoryEntry(image, directoryOffset, i));
    const std::size_t locationAt = entryOffset(directoryOffset, i) + kStreamLocationOffset;
    Cursor in(image);
    in.seek(entry.streamLocation, rule::kStreamLocation, locationAt);
    const Bytes stream = in.bytes(entry.streamSize, rule::kStreamLocation, locationAt);
    if (!in)
        return in.rejection("stream of " + std::to_string(entry.streamSize) + " bytes at " +
                            std::to_string(entry.streamLocation) + " lies outside the image");
    return stream;
}

// Writes the fields in the order the offsets above give, always 80 in the size field and zeros in
// each reserved span.
void writeDirectoryEntry(std::vector<std::uint8_t>& bytes, const DirectoryEntry& entry) {
    ByteSink out(bytes);
    out.u32(kDirectoryEntrySize);
    out.bytes(entry.windowGuid.bytes);
    out.zeros(kReservedAfterGuid.size);
    out.u32(entry.classIndex);
    out.u32(entry.classSize);
    out.zeros(kReservedAfterClassSize.size);
    out.u32(entry.streamSize);
    out.zeros(kReservedAfterStreamSize.size);
    out.u32(entry.streamLocation);
    out.u32(entry.fieldOffset);
}

// Works in two passes. The first fixes every stream's location and fills its entry, so the whole
// directory is written before any stream bytes; the second pads with zeros up to each location and
// then adds the stream.
std::vector<std::uint8_t> writeImage(const std::vector<ImageStream>& streams) {
    // Directory first, then each stream on a 4-byte boundary.
    std::vector<DirectoryEntry> entries(streams.size());
    // Streams begin after the directory; with 15 streams, for example, the first starts at 1200.
    std::size_t at = streams.size() * kDirectoryEntrySize;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        // Rounds up to a multiple of 4: 1201 becomes 1204, and 1204 stays 1204.
        at = (at + kStreamAlignment - 1) / kStreamAlignment * kStreamAlignment;
        // Checked before the casts to u32: the start must fit, and start plus size must not pass
        // 0xFFFFFFFF. The second test is written as a subtraction so that it cannot overflow.
        if (at > 0xFFFFFFFFu || streams[i].bytes.size() > 0xFFFFFFFFu - at)
            refuseWrite("a program image of 4 GB or more cannot be laid out");
        DirectoryEntry& e = entries[i];
        e.windowGuid = streams[i].windowGuid;
        // The class index is the stream's position in the list.
        e.classIndex = static_cast<std::uint32_t>(i);
        e.classSize = streams[i].classSize;
        e.streamSize = static_cast<std::uint32_t>(streams[i].bytes.size());
        e.streamLocation = static_cast<std::uint32_t>(at);
        // 0x4C + 80 x i, which is 156 for entry 1, the image offset of this entry's own
        // field-offset field.
        e.fieldOffset = static_cast<std::uint32_t>(kFieldOffsetOffset + kDirectoryEntrySize * i);
        at += streams[i].bytes.size();
    }
    std::vector<std::uint8_t> image;
    // After the loop, `at` is the end of the last stream, which is the image's full size.
    image.reserve(at);
    for (const DirectoryEntry& e : entries) writeDirectoryEntry(image, e);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        // Pads with zeros from the end of the previous stream, or of the directory, up to this
        // stream's rounded location; locations only grow, so this resize never shrinks the image.
        image.resize(entries[i].streamLocation, 0);
        image.insert(image.end(), streams[i].bytes.begin(), streams[i].bytes.end());
    }
    return image;
}

}  // namespace kestrava::forms
