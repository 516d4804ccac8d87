#include "forms/directory.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "forms/byte_sink.h"
#include "forms/rules.h"

namespace kestrava::forms {
namespace {

constexpr std::size_t kGuidOffset = 0x04;
constexpr std::size_t kClassIndexOffset = 0x24;
constexpr std::size_t kClassSizeOffset = 0x28;
constexpr std::size_t kStreamSizeOffset = 0x40;
constexpr std::size_t kStreamLocationOffset = 0x48;
constexpr std::size_t kFieldOffsetOffset = 0x4C;
constexpr std::size_t kStreamAlignment = 4;

}  // namespace

Result<DirectoryEntry> readDirectoryEntry(Bytes image, std::size_t directoryOffset, std::uint32_t i) {
    const std::size_t at = directoryOffset + static_cast<std::size_t>(i) * kDirectoryEntrySize;
    if (directoryOffset > image.size() || at < directoryOffset || at > image.size() ||
        image.size() - at < kDirectoryEntrySize) {
        return reject(std::string(rule::kDirectoryBounds), at,
                      "directory entry " + std::to_string(i) + " lies outside the image");
    }
    Bytes raw = image.subspan(at, kDirectoryEntrySize);
    const std::uint32_t size = *readU32(raw, 0);
    if (size != kDirectoryEntrySize)
        return reject(std::string(rule::kEntrySize), at, "entry size " + std::to_string(size) + " is not 80");
    DirectoryEntry entry;
    std::copy_n(raw.begin() + kGuidOffset, 16, entry.windowGuid.bytes.begin());
    entry.classIndex = *readU32(raw, kClassIndexOffset);
    entry.classSize = *readU32(raw, kClassSizeOffset);
    entry.streamSize = *readU32(raw, kStreamSizeOffset);
    entry.streamLocation = *readU32(raw, kStreamLocationOffset);
    entry.fieldOffset = *readU32(raw, kFieldOffsetOffset);
    return entry;
}

Result<Bytes> locateStream(Bytes image, std::size_t directoryOffset, std::uint32_t i) {
    auto entry = readDirectoryEntry(image, directoryOffset, i);
    if (!entry) return entry.rejection();
    if (entry->streamLocation > image.size() || image.size() - entry->streamLocation < entry->streamSize) {
        return reject(std::string(rule::kStreamLocation),
                      directoryOffset + static_cast<std::size_t>(i) * kDirectoryEntrySize + kStreamLocationOffset,
                      "stream of " + std::to_string(entry->streamSize) + " bytes at " +
                          std::to_string(entry->streamLocation) + " lies outside the image");
    }
    return image.subspan(entry->streamLocation, entry->streamSize);
}

void writeDirectoryEntry(std::vector<std::uint8_t>& bytes, const DirectoryEntry& entry) {
    ByteSink out(bytes);
    out.u32(kDirectoryEntrySize);
    out.bytes(entry.windowGuid.bytes);
    out.zeros(16);
    out.u32(entry.classIndex);
    out.u32(entry.classSize);
    out.zeros(20);
    out.u32(entry.streamSize);
    out.zeros(4);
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
            throw std::invalid_argument("a program image of 4 GB or more cannot be laid out");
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
