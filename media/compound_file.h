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

#include "forms/bytes.h"
#include "forms/result.h"

namespace kestrava::media {

inline constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
inline constexpr std::uint32_t kDifatSectorMark = 0xFFFFFFFC;
inline constexpr std::uint32_t kFatSectorMark = 0xFFFFFFFD;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

inline constexpr std::uint8_t kEntryUnused = 0;
inline constexpr std::uint8_t kEntryStorage = 1;
inline constexpr std::uint8_t kEntryStream = 2;
inline constexpr std::uint8_t kEntryRoot = 5;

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

private:
    struct Chain {
        std::vector<std::uint32_t> sectors;
    };
    Result<Chain> regularChain(std::uint32_t start, std::size_t referencedAt, std::string_view what) const;
    Result<Chain> miniChain(std::uint32_t start, std::size_t referencedAt, std::string_view what) const;
    Result<std::vector<std::uint8_t>> gatherRegular(std::uint32_t start, std::uint64_t size, std::size_t referencedAt,
                                                   std::string_view what) const;
    std::size_t sectorOffset(std::uint32_t sector) const { return (std::size_t{sector} + 1) << sectorShift_; }
    std::size_t fatEntryOffset(std::uint32_t index) const;
    std::size_t miniFatEntryOffset(std::uint32_t index) const;
    Result<bool> readHeaderAndFat();
    Result<bool> readDirectory();
    Result<bool> readMiniStream();

    Bytes file_;
    unsigned sectorShift_ = 9;
    unsigned miniSectorShift_ = 6;
    std::uint16_t majorVersion_ = 3;
    std::uint32_t miniCutoff_ = 4096;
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
