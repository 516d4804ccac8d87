// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/compound_file.h"

#include <algorithm>

#include "base/text.h"
#include "media/rules.h"

namespace kestrava::media {

namespace {

constexpr std::size_t kMiniSectorSize = std::size_t{1} << kMiniSectorShift;

// Folds only ASCII a to z to upper case; every other character, including non-ASCII letters,
// compares as it is.
char16_t foldCase(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

// The regular chain and the mini chain differ only in the table they follow,
// the bytes they hold and the words of their rejections.
struct CompoundFile::ChainKind {
    // Describes one kind of sector chain for walkChain and gather. It holds references to a table
    // and its sector list, so a ChainKind built by regularKind or miniKind must not outlive the
    // CompoundFile that built it.
    const std::vector<std::uint32_t>& table;        // next sector of each sector
    const std::vector<std::uint32_t>& tableSectors;  // where the table lies in the file
    Bytes units;                                    // the bytes the sectors divide
    std::size_t unitsOffset;                        // where they begin in the file
    std::size_t unitSize;
    // This count is rounded up, so a partial last sector counts as in range; gather then rejects
    // the bytes that sector lacks.
    std::size_t unitsInRange;                       // sectors that begin inside `units`
    std::string_view unit;                          // "sector", "mini sector"
    std::string_view chainWords;                    // "chain", "mini chain"
    std::string_view outOfRange;                    // rule for a sector outside `units`
    std::string_view outsideWhat;                   // "the file", "the mini stream"
    std::string_view notInTable;                    // rule for a sector the table does not cover
    std::string_view notInTableWords;
    std::string_view cycle;                         // rule for a chain that returns to a sector
    // True for the mini kind, where gather names size and read faults at the directory entry's
    // size field instead of at a sector's offset.
    bool faultsAtSizeField;                         // size faults named at the entry's size field
};

// Reads only the FAT sector count field, checking neither signature nor version; a file too short
// to hold the field gives nullopt.
std::optional<std::uint32_t> declaredFatSectorCount(Bytes file) {
    Cursor in(file);
    in.seek(headerField::kFatSectorCount, rule::kHeaderTruncated);
    const std::uint32_t count = in.u32(rule::kHeaderTruncated);
    if (!in) return std::nullopt;
    return count;
}

// The steps run in this order because each needs the one before: the directory chain is followed
// through the FAT, and the mini stream is the root entry's stream. The first rejection returns at
// once.
Result<CompoundFile> CompoundFile::open(Bytes file) {
    CompoundFile cf;
    cf.file_ = file;
    KESTRAVA_CHECK(cf.readHeaderAndFat());
    KESTRAVA_CHECK(cf.readDirectory());
    KESTRAVA_CHECK(cf.readMiniStream());
    return cf;
}

Result<void> CompoundFile::readHeaderAndFat() {
    using namespace headerField;
    const Bytes f = file_;
    Cursor in(f);
    KESTRAVA_TRY(header_, in.take<kCompoundHeaderSize>(rule::kHeaderTruncated, "a compound file needs a 512-byte header",
                                                       f.size()));
    const Cursor::Fields& h = header_;
    if (!std::ranges::equal(kCompoundSignature, h.bytes(kSignature, kCompoundSignature.size())))
        return reject(rule::kBadSignature, kSignature, "the compound file signature D0 CF 11 E0 A1 B1 1A E1 is missing");
    majorVersion_ = h.u16(kMajorVersion);
    if (h.u16(kByteOrder) != kByteOrderMark)
        return reject(rule::kByteOrder, kByteOrder, "the byte order mark is not 0xFFFE");
    const std::uint16_t shift = h.u16(kSectorShift);
    if (!((majorVersion_ == 3 && shift == kSectorShiftV3) || (majorVersion_ == 4 && shift == kSectorShiftV4)))
        return reject(rule::kVersion, kMajorVersion,
                      "major version " + std::to_string(majorVersion_) + " with sector shift " +
                          std::to_string(shift) + " (3 with 9 or 4 with 12 expected)");
    sectorShift_ = shift;
    if (h.u16(headerField::kMiniSectorShift) != media::kMiniSectorShift)
        return reject(rule::kMiniSectorShift, headerField::kMiniSectorShift, "the mini sector shift is not 6");
    if (h.u32(headerField::kMiniStreamCutoff) != media::kMiniStreamCutoff)
        return reject(rule::kMiniStreamCutoff, headerField::kMiniStreamCutoff, "the mini stream cutoff is not 4096");

    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    // The header takes a whole first sector, so a version 4 file must hold 4096 bytes even though
    // only 512 were read.
    if (f.size() < sectorSize)
        return reject(rule::kHeaderTruncated, f.size(), "the file ends inside its header sector");
    // Counts the sectors after the header sector, rounding a partial last one up. For 512-byte
    // sectors and a 1,300-byte file, (1300 - 512 + 511) / 512 = 2, giving sectors 0 and 1, the
    // second one partial.
    sectorCount_ = (f.size() - sectorSize + sectorSize - 1) / sectorSize;
    if (sectorCount_ > kMaxRegularSector) sectorCount_ = kMaxRegularSector;

    // The FAT sectors: the header's DIFAT array, then any DIFAT sectors.
    const std::uint32_t fatCount = h.u32(kFatSectorCount);
    // Each FAT sector is a sector of the file, so a larger count cannot be met; this check also
    // bounds the loops below.
    if (fatCount > sectorCount_)
        return reject(rule::kFatCount, kFatSectorCount,
                      std::to_string(fatCount) + " FAT sectors claimed, the file has " +
                          std::to_string(sectorCount_) + " sectors");
    auto takeFatSector = [&](std::uint32_t sector, std::size_t at) -> Result<void> {
        if (sector >= sectorCount_)
            return reject(rule::kFatSectorOutOfRange, at, "FAT sector " + hex32(sector) + " lies outside the file");
        fatSectors_.push_back(sector);
        return {};
    };
    for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors_.size() < fatCount; ++i) {
        const std::size_t at = kDifat + 4 * i;
        KESTRAVA_CHECK(takeFatSector(h.u32(at), at));
    }
    std::uint32_t difat = h.u32(kFirstDifatSector);
    // Marks the DIFAT sectors already visited, so a looping chain is rejected instead of running
    // forever. It is indexed only after the range check.
    std::vector<bool> seenDifat(sectorCount_, false);
    // The last u32 of each DIFAT sector links to the next one; with 512-byte sectors, a DIFAT
    // sector holds 127 FAT sector numbers and one link.
    const std::size_t perDifatSector = sectorSize / 4 - 1;
    while (fatSectors_.size() < fatCount) {
        if (difat >= sectorCount_)
            return reject(rule::kDifatSectorOutOfRange, kFirstDifatSector,
                          "DIFAT sector " + hex32(difat) + " lies outside the file while FAT sectors are still missing");
        if (seenDifat[difat])
            return reject(rule::kDifatChainCycle, sectorOffset(difat), "the DIFAT chain returns to a sector");
        seenDifat[difat] = true;
        // FAT sector numbers, then the next DIFAT sector's.
        const std::size_t base = sectorOffset(difat);
        Cursor sector(f);
        sector.seek(base, rule::kDifatSectorTruncated);
        for (std::size_t i = 0; i < perDifatSector && fatSectors_.size() < fatCount; ++i) {
            const std::size_t at = sector.offset();
            const std::uint32_t entry = sector.u32(rule::kDifatSectorTruncated);
            // A DIFAT sector cut short while its FAT numbers are still needed is rejected, unlike
            // a link cut short below.
            if (!sector) return sector.rejection("a DIFAT sector reaches past the file");
            KESTRAVA_CHECK(takeFatSector(entry, at));
        }
        // Read only when FAT sectors are still missing; a file cut short ends the chain.
        sector.seek(base + 4 * perDifatSector, rule::kDifatSectorTruncated);
        difat = sector.u32(rule::kDifatSectorTruncated);
        if (!sector) difat = kEndOfChain;
    }
    fat_ = readTable(fatSectors_);
    return {};
}

// Concatenates the 32-bit entries of the given sectors into one table; with 512-byte sectors,
// three table sectors give 384 entries. Entries that a short file leaves unread stay kFreeSector,
// and a fresh cursor per sector keeps one short sector from stopping the rest.
std::vector<std::uint32_t> CompoundFile::readTable(const std::vector<std::uint32_t>& tableSectors) const {
    const std::size_t perSector = (std::size_t{1} << sectorShift_) / 4;
    std::vector<std::uint32_t> table(tableSectors.size() * perSector, kFreeSector);
    for (std::size_t k = 0; k < tableSectors.size(); ++k) {
        Cursor in(file_);
        in.seek(sectorOffset(tableSectors[k]), rule::kSectorOutOfRange);
        for (std::size_t i = 0; i < perSector; ++i) {
            const std::uint32_t next = in.u32(rule::kSectorOutOfRange);
            if (!in) break;  // the file cuts the sector short: its missing entries stay free
            table[k * perSector + i] = next;
        }
    }
    return table;
}

// Gives the file offset of the table entry for `index`, used to name where a chain link was read.
// With 512-byte sectors, index 130 is entry 2 of table sector 1, at sectorOffset(tableSectors[1])
// + 8. An index beyond the table gives 0.
std::size_t CompoundFile::tableEntryOffset(const std::vector<std::uint32_t>& tableSectors, std::uint32_t index) const {
    const std::size_t perSector = (std::size_t{1} << sectorShift_) / 4;
    if (index / perSector >= tableSectors.size()) return 0;
    return sectorOffset(tableSectors[index / perSector]) + 4 * (index % perSector);
}

// Follows links from `start` until kEndOfChain, rejecting a sector that is outside the units,
// beyond the table, or already visited. `referencedAt` moves to each table entry followed, so a
// fault names the link that led there. No sector repeats, so the walk ends; a start of kEndOfChain
// gives an empty chain.
Result<CompoundFile::Chain> CompoundFile::walkChain(const ChainKind& kind, std::uint32_t start,
                                                    std::size_t referencedAt, std::string_view what) const {
    Chain chain;
    // `seen` only needs the sectors that pass both range checks, so it is sized by the smaller
    // bound.
    const std::size_t limit = std::min(kind.unitsInRange, kind.table.size());
    std::vector<bool> seen(limit, false);
    std::uint32_t sector = start;
    while (sector != kEndOfChain) {
        if (sector >= kind.unitsInRange)
            return reject(kind.outOfRange, referencedAt,
                          std::string(what) + " refers to " + std::string(kind.unit) + " " + hex32(sector) +
                              ", outside " + std::string(kind.outsideWhat));
        if (sector >= limit)
            return reject(kind.notInTable, referencedAt,
                          std::string(what) + " refers to " + std::string(kind.unit) + " " + hex32(sector) + ", " +
                              std::string(kind.notInTableWords));
        if (seen[sector])
            return reject(kind.cycle, referencedAt,
                          std::string(what) + " returns to " + std::string(kind.unit) + " " + std::to_string(sector));
        seen[sector] = true;
        chain.sectors.push_back(sector);
        referencedAt = tableEntryOffset(kind.tableSectors, sector);
        sector = kind.table[sector];
    }
    return chain;
}

// Rejects a size larger than the chain holds: with 64-byte mini sectors, 150 bytes need 3 sectors,
// so a two-sector chain (128 bytes) fails. A longer chain is allowed, and copying stops once
// `size` bytes are gathered, taking min(unitSize, remaining) from each sector.
Result<std::vector<std::uint8_t>> CompoundFile::gather(const ChainKind& kind, std::uint32_t start,
                                                       std::uint64_t size, std::size_t referencedAt,
                                                       std::string_view what) const {
    KESTRAVA_TRY(const Chain chain, walkChain(kind, start, referencedAt, what));
    // Where a fault of the size is named.
    const std::size_t sizeAt =
        kind.faultsAtSizeField ? referencedAt - entryField::kStartSector + entryField::kSize : referencedAt;
    if (size > std::uint64_t{chain.sectors.size()} * kind.unitSize)
        return reject(rule::kStreamSizePastEnd, sizeAt,
                      std::string(what) + " claims " + std::to_string(size) + " bytes, its " +
                          std::string(kind.chainWords) + " holds " +
                          std::to_string(chain.sectors.size()) + " " + std::string(kind.unit) + "s");
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(size));
    for (std::uint32_t sector : chain.sectors) {
        if (out.size() == size) break;
        // The cursor is based at unitsOffset and seeks to unitsOffset + at. For regular 512-byte
        // sectors, sector 2 is therefore read at 512 + 1024 = 1536.
        const std::size_t at = std::size_t{sector} * kind.unitSize;
        const std::size_t want = std::min<std::size_t>(kind.unitSize, static_cast<std::size_t>(size) - out.size());
        // sizeAt is derived from the start-sector offset, so it holds only when `referencedAt` is
        // an entry's start-sector field, as readStream passes.
        const std::size_t faultAt = kind.faultsAtSizeField ? sizeAt : kind.unitsOffset + at;
        Cursor in(kind.units, kind.unitsOffset);
        in.seek(kind.unitsOffset + at, rule::kStreamSizePastEnd, faultAt);
        const Bytes part = in.bytes(want, rule::kStreamSizePastEnd, faultAt);
        if (!in) return in.rejection(std::string(what) + " reaches past the end of " + std::string(kind.outsideWhat));
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Regular sectors are numbered from the first sector after the header, so the units begin one
// sector into the file.
CompoundFile::ChainKind CompoundFile::regularKind() const {
    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    return ChainKind{fat_,
                     fatSectors_,
                     file_.subspan(sectorSize),
                     sectorSize,
                     sectorSize,
                     sectorCount_,
                     "sector",
                     "chain",
                     rule::kSectorOutOfRange,
                     "the file",
                     rule::kSectorNotInFat,
                     "which the FAT does not cover",
                     rule::kFatChainCycle,
                     false};
}

// Mini sectors index the gathered mini stream, a buffer of its own, so offsets start at 0. A
// 150-byte mini stream gives (150 + 63) / 64 = 3 mini sectors in range, and one rule covers both
// range faults.
CompoundFile::ChainKind CompoundFile::miniKind() const {
    return ChainKind{miniFat_,
                     miniFatSectors_,
                     miniStream_,
                     0,
                     kMiniSectorSize,
                     (miniStream_.size() + kMiniSectorSize - 1) / kMiniSectorSize,
                     "mini sector",
                     "mini chain",
                     rule::kMiniSectorOutOfRange,
                     "the mini stream",
                     rule::kMiniSectorOutOfRange,
                     "outside the mini stream",
                     rule::kMiniFatChainCycle,
                     true};
}

// Reads every entry slot of every sector on the directory chain, including unused ones. It then
// requires the first entry to be the root and walks the root's sibling tree.
Result<void> CompoundFile::readDirectory() {
    using namespace entryField;
    KESTRAVA_TRY(const Chain chain, walkChain(regularKind(), header_.u32(headerField::kFirstDirectorySector),
                                              headerField::kFirstDirectorySector, "the directory"));
    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    Cursor in(file_);
    for (std::uint32_t sector : chain.sectors) {
        for (std::size_t e = 0; e < sectorSize / kDirectoryEntryBytes; ++e) {
            const std::size_t at = sectorOffset(sector) + e * kDirectoryEntryBytes;
            in.seek(at, rule::kDirectoryTruncated);
            const Cursor::Fields f = in.fields<kDirectoryEntryBytes>(rule::kDirectoryTruncated);
            if (!in) return in.rejection("a directory entry reaches past the end of the file");
            DirectoryEntry entry;
            entry.offset = at;
            // The length field counts bytes and is capped at the field's size. The name stops at
            // the first zero character, and an odd length drops its last byte.
            const std::size_t nameBytes = std::min<std::size_t>(f.u16(kNameLength), kEntryNameBytes);
            for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
                const auto c = static_cast<char16_t>(f.u16(kName + i));
                if (c == 0) break;
                entry.name.push_back(c);
            }
            entry.type = f.u8(kType);
            entry.colour = f.u8(kColour);
            entry.left = f.u32(kLeft);
            entry.right = f.u32(kRight);
            entry.child = f.u32(kChild);
            entry.classId = f.bytes(kClassId, kClassIdBytes);
            entry.stateBits = f.u32(kStateBits);
            entry.creationTime = f.u64(kCreationTime);
            entry.modificationTime = f.u64(kModificationTime);
            entry.start = f.u32(kStartSector);
            entry.size = f.u64(kSize);
            // Version 3 files may leave garbage in the high half of the size.
            if (majorVersion_ == 3) entry.size &= 0xFFFFFFFFu;
            entries_.push_back(std::move(entry));
        }
    }
    if (entries_.empty() || entries_.front().type != kEntryRoot)
        return reject(rule::kMissingRootEntry,
                      entries_.empty() ? headerField::kFirstDirectorySector : entries_.front().offset,
                      "the first directory entry is not the root storage");

    // The root's children form a binary tree through left and right siblings.
    std::vector<bool> seen(entries_.size(), false);
    // The tree is walked with an explicit stack, so a deep tree cannot exhaust the call stack.
    // Each pair keeps where the link was read, for the rejection.
    std::vector<std::pair<std::uint32_t, std::size_t>> pending;  // entry, where it was referenced
    pending.emplace_back(root().child, root().offset + kChild);
    while (!pending.empty()) {
        const auto [index, referencedAt] = pending.back();
        pending.pop_back();
        if (index == kNoEntry) continue;
        if (index >= entries_.size())
            return reject(rule::kDirectoryEntryOutOfRange, referencedAt,
                          "entry " + std::to_string(index) + " does not exist");
        // Index 0 is the root, which may not appear among its own children. Together with `seen`,
        // this lets each entry enter once, so the loop ends.
        if (seen[index] || index == 0)
            return reject(rule::kDirectoryTreeCycle, referencedAt,
                          "the sibling tree returns to entry " + std::to_string(index));
        seen[index] = true;
        const DirectoryEntry& e = entries_[index];
        if (e.type != kEntryStream && e.type != kEntryStorage)
            return reject(rule::kDirectoryEntryType, e.offset + kType,
                          "entry " + std::to_string(index) + " in the tree is neither stream nor storage");
        // Only left and right links are followed, never a storage's child, so rootChildren_ holds
        // just the root's direct members, in stack order.
        rootChildren_.push_back(index);
        pending.emplace_back(e.left, e.offset + kLeft);
        pending.emplace_back(e.right, e.offset + kRight);
    }
    return {};
}

// Needs the FAT and the root entry, so it runs last in open. A missing mini FAT is marked by
// kEndOfChain, and a root of size 0 leaves the mini stream empty.
Result<void> CompoundFile::readMiniStream() {
    const std::uint32_t firstMiniFat = header_.u32(headerField::kFirstMiniFatSector);
    if (firstMiniFat != kEndOfChain) {
        KESTRAVA_TRY(Chain chain,
                     walkChain(regularKind(), firstMiniFat, headerField::kFirstMiniFatSector, "the mini FAT"));
        miniFatSectors_ = std::move(chain.sectors);
        miniFat_ = readTable(miniFatSectors_);
    }
    if (root().size == 0) return {};
    KESTRAVA_TRY(miniStream_, gather(regularKind(), root().start, root().size,
                                     root().offset + entryField::kStartSector, "the mini stream"));
    return {};
}

// Matches names of equal length with ASCII case folding and returns the first match among the
// root's direct members; the pointer lives as long as this CompoundFile.
const DirectoryEntry* CompoundFile::findInRoot(std::u16string_view name) const {
    for (std::uint32_t index : rootChildren_) {
        const DirectoryEntry& e = entries_[index];
        if (e.name.size() == name.size() &&
            std::equal(name.begin(), name.end(), e.name.begin(),
                       [](char16_t a, char16_t b) { return foldCase(a) == foldCase(b); }))
            return &e;
    }
    return nullptr;
}

Result<std::vector<std::uint8_t>> CompoundFile::readStream(const DirectoryEntry& entry) const {
    // An empty stream returns before its start sector is looked at, so that sector is never
    // checked.
    if (entry.size == 0) return std::vector<std::uint8_t>{};
    const std::string what = "stream \"" + printableName(entry.name) + "\"";
    // A 4095-byte stream is read in 64-byte mini sectors, and a 4096-byte one in regular sectors.
    const bool inMiniStream = entry.size < kMiniStreamCutoff;
    return gather(inMiniStream ? miniKind() : regularKind(), entry.start, entry.size,
                  entry.offset + entryField::kStartSector, what);
}

}  // namespace kestrava::media
