// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The stored layout of a compound file (structured storage), named once for
// its reader (compound_file.cpp) and its writer (sound_object_writer.cpp):
// a 512-byte header, then sectors of 512 bytes (version 3) or 4096 bytes
// (version 4) numbered from 0, the header's own sector not counted.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrava::media {

inline constexpr std::array<std::uint8_t, 8> kCompoundSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
inline constexpr std::size_t kCompoundHeaderSize = 512;
inline constexpr std::uint16_t kByteOrderMark = 0xFFFE;
inline constexpr std::uint16_t kMinorVersion = 0x003E;
inline constexpr std::uint16_t kSectorShiftV3 = 9;
inline constexpr std::uint16_t kSectorShiftV4 = 12;
inline constexpr std::uint16_t kMiniSectorShift = 6;
inline constexpr std::uint32_t kMiniStreamCutoff = 4096;  // smaller streams live in the mini stream
inline constexpr std::size_t kHeaderDifatEntries = 109;    // FAT sectors the header lists itself

// Sector numbers with a meaning of their own.
inline constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
inline constexpr std::uint32_t kDifatSectorMark = 0xFFFFFFFC;
inline constexpr std::uint32_t kFatSectorMark = 0xFFFFFFFD;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

// Offsets of the header's fields.
namespace headerField {
inline constexpr std::size_t kSignature = 0;
inline constexpr std::size_t kMinorVersion = 24;
inline constexpr std::size_t kMajorVersion = 26;
inline constexpr std::size_t kByteOrder = 28;
inline constexpr std::size_t kSectorShift = 30;
inline constexpr std::size_t kMiniSectorShift = 32;
inline constexpr std::size_t kDirectorySectorCount = 40;
inline constexpr std::size_t kFatSectorCount = 44;
inline constexpr std::size_t kFirstDirectorySector = 48;
inline constexpr std::size_t kTransactionSignature = 52;
inline constexpr std::size_t kMiniStreamCutoff = 56;
inline constexpr std::size_t kFirstMiniFatSector = 60;
inline constexpr std::size_t kMiniFatSectorCount = 64;
inline constexpr std::size_t kFirstDifatSector = 68;
inline constexpr std::size_t kDifatSectorCount = 72;
inline constexpr std::size_t kDifat = 76;  // kHeaderDifatEntries sector numbers
}  // namespace headerField

// A directory entry: 128 bytes, four to a 512-byte sector.
inline constexpr std::size_t kDirectoryEntryBytes = 128;
inline constexpr std::size_t kEntryNameBytes = 64;  // UTF-16, its zero included
inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

inline constexpr std::uint8_t kEntryUnused = 0;
inline constexpr std::uint8_t kEntryStorage = 1;
inline constexpr std::uint8_t kEntryStream = 2;
inline constexpr std::uint8_t kEntryRoot = 5;

// Offsets of a directory entry's fields.
namespace entryField {
inline constexpr std::size_t kName = 0;
inline constexpr std::size_t kNameLength = 64;  // in bytes, the zero included
inline constexpr std::size_t kType = 66;
inline constexpr std::size_t kColour = 67;
inline constexpr std::size_t kLeft = 68;
inline constexpr std::size_t kRight = 72;
inline constexpr std::size_t kChild = 76;
inline constexpr std::size_t kClassId = 80;
inline constexpr std::size_t kClassIdBytes = 16;
inline constexpr std::size_t kStateBits = 96;
inline constexpr std::size_t kCreationTime = 100;
inline constexpr std::size_t kModificationTime = 108;
inline constexpr std::size_t kStartSector = 116;
inline constexpr std::size_t kSize = 120;
}  // namespace entryField

}  // namespace kestrava::media
