// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window directory: one 80-byte entry per window class, locating that
// class's description stream inside the program image.

#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "forms/guid.h"
#include "base/result.h"

namespace kestrava::forms {

inline constexpr std::size_t kDirectoryEntrySize = 80;
// Where writeImage puts the directory: at the image's first byte.
inline constexpr std::size_t kImageDirectoryOffset = 0;

struct DirectoryEntry {
    Guid windowGuid;
    std::uint32_t classIndex = 0;
    std::uint32_t classSize = 0;       // free for a writer; 128 x highest id for chapter windows
    std::uint32_t streamSize = 0;
    std::uint32_t streamLocation = 0;  // offset of the stream's first byte in the image
    std::uint32_t fieldOffset = 0;     // 0x4C + 0x50 x i
};

// Reads entry i of the directory at `directoryOffset` in `image`.
Result<DirectoryEntry> readDirectoryEntry(Bytes image, std::size_t directoryOffset, std::uint32_t i);

// True when entry i lies inside the image and its reserved fields are all
// zero, as a writer leaves them; a reader ignores them.
bool reservedFieldsZero(Bytes image, std::size_t directoryOffset, std::uint32_t i);

// The stream bytes an entry locates, checked to lie inside the image.
Result<Bytes> locateStream(Bytes image, std::size_t directoryOffset, std::uint32_t i);

void writeDirectoryEntry(std::vector<std::uint8_t>& out, const DirectoryEntry& entry);

// Lays out a program image: the directory first, then each stream on a 4-byte
// boundary with zero padding. Entry i gets streams[i]; guids[i] its window GUID.
struct ImageStream {
    Guid windowGuid;
    std::uint32_t classSize = 0;
    Bytes bytes;
};
std::vector<std::uint8_t> writeImage(const std::vector<ImageStream>& streams);

}  // namespace kestrava::forms
