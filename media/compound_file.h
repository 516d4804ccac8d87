// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A reader for compound files (structured storage), major versions 3 and 4.
// Every sector number is checked against the file and every chain is walked
// with a record of the sectors already seen, so a damaged file is rejected
// instead of being read out of bounds or followed round a cycle.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/cursor.h"
#include "base/result.h"
#include "media/compound_file_layout.h"

namespace kestrava::media {

struct DirectoryEntry {
    std::u16string name;
    std::uint8_t type = kEntryUnused;
    std::uint8_t colour = 0;
    std::uint32_t left = kNoEntry, right = kNoEntry, child = kNoEntry;
    Bytes classId;  // 16 bytes
    std::uint32_t stateBits = 0;
    std::uint64_t creationTime = 0, modificationTime = 0;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
    std::size_t offset = 0;  // where the entry lies in the file
};

// The FAT sector count a compound file's header declares, read without
// opening the file; nothing when the file is shorter than that field.
std::optional<std::uint32_t> declaredFatSectorCount(Bytes file);

class CompoundFile {
public:
    static Result<CompoundFile> open(Bytes file);

    const std::vector<DirectoryEntry>& entries() const { return entries_; }
    const DirectoryEntry& root() const { return entries_.front(); }
    // Indices of the root storage's children, gathered from its sibling tree.
    const std::vector<std::uint32_t>& rootChildren() const { return rootChildren_; }
    // The root's child of that name (names compare without regard to ASCII case).
    const DirectoryEntry* findInRoot(std::u16string_view name) const;
    // The stream's bytes, from regular sectors or, below the cutoff, from the mini stream.
    Result<std::vector<std::uint8_t>> readStream(const DirectoryEntry& entry) const;
    // FAT sectors in the file, as many as the header declares.
    std::size_t fatSectorCount() const { return fatSectors_.size(); }

private:
    // What tells the two kinds of chain apart: the regular one of sectors in
    // the file, through the FAT, and the one of mini sectors in the mini
    // stream, through the mini FAT.
    struct ChainKind;
    struct Chain {
        std::vector<std::uint32_t> sectors;
    };
    // Walks a chain from `start`, which the file names at `referencedAt`.
    Result<Chain> walkChain(const ChainKind& kind, std::uint32_t start, std::size_t referencedAt,
                            std::string_view what) const;
    // The first `size` bytes of the chain from `start`.
    Result<std::vector<std::uint8_t>> gather(const ChainKind& kind, std::uint32_t start, std::uint64_t size,
                                             std::size_t referencedAt, std::string_view what) const;
    ChainKind regularKind() const;
    ChainKind miniKind() const;
    std::size_t sectorOffset(std::uint32_t sector) const { return (std::size_t{sector} + 1) << sectorShift_; }
    // Where entry `index` of the table kept in `tableSectors` lies in the file; 0 past the table.
    std::size_t tableEntryOffset(const std::vector<std::uint32_t>& tableSectors, std::uint32_t index) const;
    // The sector numbers of a table (FAT or mini FAT) kept in `tableSectors`.
    std::vector<std::uint32_t> readTable(const std::vector<std::uint32_t>& tableSectors) const;
    Result<void> readHeaderAndFat();
    Result<void> readDirectory();
    Result<void> readMiniStream();

    Bytes file_;
    Cursor::Fields header_;  // the header's fields, once its room is checked
    unsigned sectorShift_ = 9;
    std::uint16_t majorVersion_ = 3;
    std::size_t sectorCount_ = 0;  // sectors that begin inside the file
    std::vector<std::uint32_t> fatSectors_;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFatSectors_;
    std::vector<std::uint32_t> miniFat_;
    std::vector<std::uint8_t> miniStream_;
    std::vector<DirectoryEntry> entries_;
    std::vector<std::uint32_t> rootChildren_;
};

}  // namespace kestrava::media
