// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/directory.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/byte_sink.h"
#include "base/write_refused.h"
#include "forms/rules.h"

namespace kestrava::forms {
namespace {

// An entry: its size, the window GUID, reserved bytes, the class index and
// size, reserved bytes, the stream size, reserved bytes, the stream location
// and the field offset.
constexpr std::size_t kGuidOffset = 0x04;
constexpr std::size_t kClassIndexOffset = 0x24;
constexpr std::size_t kClassSizeOffset = 0x28;
constexpr std::size_t kStreamSizeOffset = 0x40;
constexpr std::size_t kStreamLocationOffset = 0x48;
constexpr std::size_t kFieldOffsetOffset = 0x4C;
struct ReservedRange {
    std::size_t offset, size;
};
constexpr ReservedRange kReservedAfterGuid{0x14, 16};
constexpr ReservedRange kReservedAfterClassSize{0x2C, 20};
constexpr ReservedRange kReservedAfterStreamSize{0x44, 4};
constexpr std::array kReservedRanges = {kReservedAfterGuid, kReservedAfterClassSize, kReservedAfterStreamSize};
constexpr std::size_t kStreamAlignment = 4;

std::size_t entryOffset(std::size_t directoryOffset, std::uint32_t i) {
    return directoryOffset + static_cast<std::size_t>(i) * kDirectoryEntrySize;
}

}  // namespace

Result<DirectoryEntry> readDirectoryEntry(Bytes image, std::size_t directoryOffset, std::uint32_t i) {
    const std::size_t at = entryOffset(directoryOffset, i);
    if (directoryOffset > image.size() || at < directoryOffset || at > image.size() ||
        image.size() - at < kDirectoryEntrySize) {
        return reject(rule::kDirectoryBounds, at,
                      "directory entry " + std::to_string(i) + " lies outside the image");
    }
    const std::uint8_t* const raw = image.data() + at;
    const std::uint32_t size = loadU32(raw);
    if (size != kDirectoryEntrySize)
        return reject(rule::kEntrySize, at, "entry size " + std::to_string(size) + " is not 80");
    DirectoryEntry entry;
    std::copy_n(raw + kGuidOffset, 16, entry.windowGuid.bytes.begin());
    entry.classIndex = loadU32(raw + kClassIndexOffset);
    entry.classSize = loadU32(raw + kClassSizeOffset);
    entry.streamSize = loadU32(raw + kStreamSizeOffset);
    entry.streamLocation = loadU32(raw + kStreamLocationOffset);
    entry.fieldOffset = loadU32(raw + kFieldOffsetOffset);
    return entry;
}

bool reservedFieldsZero(Bytes image, std::size_t directoryOffset, std::uint32_t i) {
    const std::size_t at = entryOffset(directoryOffset, i);
    if (!holds(image, at, kDirectoryEntrySize)) return false;
    const Bytes raw = image.subspan(at, kDirectoryEntrySize);
    return std::ranges::all_of(kReservedRanges, [&](ReservedRange r) {
        return std::ranges::all_of(raw.subspan(r.offset, r.size), [](std::uint8_t b) { return b == 0; });
    });
}

Result<Bytes> locateStream(Bytes image, std::size_t directoryOffset, std::uint32_t i) {
    KESTRAVA_TRY(const DirectoryEntry entry, readDirectoryEntry(image, directoryOffset, i));
    if (entry.streamLocation > image.size() || image.size() - entry.streamLocation < entry.streamSize) {
        return reject(rule::kStreamLocation, entryOffset(directoryOffset, i) + kStreamLocationOffset,
                      "stream of " + std::to_string(entry.streamSize) + " bytes at " +
                          std::to_string(entry.streamLocation) + " lies outside the image");
    }
    return image.subspan(entry.streamLocation, entry.streamSize);
}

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

std::vector<std::uint8_t> writeImage(const std::vector<ImageStream>& streams) {
    // Directory first, then each stream on a 4-byte boundary.
    std::vector<DirectoryEntry> entries(streams.size());
    std::size_t at = streams.size() * kDirectoryEntrySize;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        at = (at + kStreamAlignment - 1) / kStreamAlignment * kStreamAlignment;
        if (at > 0xFFFFFFFFu || streams[i].bytes.size() > 0xFFFFFFFFu - at)
            refuseWrite("a program image of 4 GB or more cannot be laid out");
        DirectoryEntry& e = entries[i];
        e.windowGuid = streams[i].windowGuid;
        e.classIndex = static_cast<std::uint32_t>(i);
        e.classSize = streams[i].classSize;
        e.streamSize = static_cast<std::uint32_t>(streams[i].bytes.size());
        e.streamLocation = static_cast<std::uint32_t>(at);
        e.fieldOffset = static_cast<std::uint32_t>(kFieldOffsetOffset + kDirectoryEntrySize * i);
        at += streams[i].bytes.size();
    }
    std::vector<std::uint8_t> image;
    image.reserve(at);
    for (const DirectoryEntry& e : entries) writeDirectoryEntry(image, e);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        image.resize(entries[i].streamLocation, 0);
        image.insert(image.end(), streams[i].bytes.begin(), streams[i].bytes.end());
    }
    return image;
}

}  // namespace kestrava::forms
