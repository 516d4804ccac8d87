#include "media/compound_file.h"

#include <algorithm>

namespace kestrava::media {

namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kHeaderDifatAt = 76;
constexpr std::size_t kEntrySize = 128;
constexpr std::uint32_t kStandardCutoff = 4096;

std::string hex(std::uint32_t v) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) s += digits[(v >> shift) & 0xF];
    return s;
}

std::string narrow(std::u16string_view name) {
    std::string s;
    for (char16_t c : name) {
        if (c >= 0x20 && c < 0x7F) s += static_cast<char>(c);
        else s += "\\" + std::to_string(static_cast<unsigned>(c));
    }
    return s;
}

char16_t foldCase(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

Result<CompoundFile> CompoundFile::open(Bytes file) {
    CompoundFile cf;
    cf.file_ = file;
    if (auto r = cf.readHeaderAndFat(); !r) return r.rejection();
    if (auto r = cf.readDirectory(); !r) return r.rejection();
    if (auto r = cf.readMiniStream(); !r) return r.rejection();
    return cf;
}

Result<bool> CompoundFile::readHeaderAndFat() {
    const Bytes f = file_;
    if (f.size() < kHeaderSize)
        return reject("header-truncated", f.size(), "a compound file needs a 512-byte header");
    if (!std::equal(std::begin(kSignature), std::end(kSignature), f.begin()))
        return reject("bad-signature", 0, "the compound file signature D0 CF 11 E0 A1 B1 1A E1 is missing");
    majorVersion_ = *readU16(f, 26);
    if (*readU16(f, 28) != 0xFFFE) return reject("byte-order", 28, "the byte order mark is not 0xFFFE");
    const std::uint16_t shift = *readU16(f, 30);
    if (!((majorVersion_ == 3 && shift == 9) || (majorVersion_ == 4 && shift == 12)))
        return reject("version", 26, "major version " + std::to_string(majorVersion_) + " with sector shift " +
                                         std::to_string(shift) + " (3 with 9 or 4 with 12 expected)");
    sectorShift_ = shift;
    if (*readU16(f, 32) != 6) return reject("mini-sector-shift", 32, "the mini sector shift is not 6");
    miniCutoff_ = *readU32(f, 56);
    if (miniCutoff_ != kStandardCutoff) return reject("mini-stream-cutoff", 56, "the mini stream cutoff is not 4096");

    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    if (f.size() < sectorSize) return reject("header-truncated", f.size(), "the file ends inside its header sector");
    sectorCount_ = (f.size() - sectorSize + sectorSize - 1) / sectorSize;
    if (sectorCount_ > kMaxRegularSector) sectorCount_ = kMaxRegularSector;

    // The FAT sectors: the header's DIFAT array, then any DIFAT sectors.
    const std::uint32_t fatCount = *readU32(f, 44);
    if (fatCount > sectorCount_)
        return reject("fat-count", 44, std::to_string(fatCount) + " FAT sectors claimed, the file has " +
                                           std::to_string(sectorCount_) + " sectors");
    auto takeFatSector = [&](std::uint32_t sector, std::size_t at) -> Result<bool> {
        if (sector >= sectorCount_)
            return reject("fat-sector-out-of-range", at, "FAT sector " + hex(sector) + " lies outside the file");
        fatSectors_.push_back(sector);
        return true;
    };
    for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors_.size() < fatCount; ++i) {
        const std::size_t at = kHeaderDifatAt + 4 * i;
        if (auto r = takeFatSector(*readU32(f, at), at); !r) return r;
    }
    std::uint32_t difat = *readU32(f, 68);
    std::vector<bool> seenDifat(sectorCount_, false);
    const std::size_t perDifatSector = sectorSize / 4 - 1;
    while (fatSectors_.size() < fatCount) {
        if (difat >= sectorCount_)
            return reject("difat-sector-out-of-range", 68,
                          "DIFAT sector " + hex(difat) + " lies outside the file while FAT sectors are still missing");
        if (seenDifat[difat]) return reject("difat-chain-cycle", sectorOffset(difat), "the DIFAT chain returns to a sector");
        seenDifat[difat] = true;
        const std::size_t base = sectorOffset(difat);
        for (std::size_t i = 0; i < perDifatSector && fatSectors_.size() < fatCount; ++i) {
            const auto entry = readU32(f, base + 4 * i);
            if (!entry) return reject("difat-sector-truncated", base + 4 * i, "a DIFAT sector reaches past the file");
            if (auto r = takeFatSector(*entry, base + 4 * i); !r) return r;
        }
        difat = readU32(f, base + 4 * perDifatSector).value_or(kEndOfChain);
    }

    const std::size_t perSector = sectorSize / 4;
    fat_.assign(fatSectors_.size() * perSector, kFreeSector);
    for (std::size_t k = 0; k < fatSectors_.size(); ++k) {
        const std::size_t base = sectorOffset(fatSectors_[k]);
        for (std::size_t i = 0; i < perSector; ++i)
            if (auto v = readU32(f, base + 4 * i)) fat_[k * perSector + i] = *v;
    }
    return true;
}

std::size_t CompoundFile::fatEntryOffset(std::uint32_t index) const {
    const std::size_t perSector = (std::size_t{1} << sectorShift_) / 4;
    if (index / perSector >= fatSectors_.size()) return 0;
    return sectorOffset(fatSectors_[index / perSector]) + 4 * (index % perSector);
}

std::size_t CompoundFile::miniFatEntryOffset(std::uint32_t index) const {
    const std::size_t perSector = (std::size_t{1} << sectorShift_) / 4;
    if (index / perSector >= miniFatSectors_.size()) return 0;
    return sectorOffset(miniFatSectors_[index / perSector]) + 4 * (index % perSector);
}

Result<CompoundFile::Chain> CompoundFile::regularChain(std::uint32_t start, std::size_t referencedAt,
                                                       std::string_view what) const {
    Chain chain;
    const std::size_t limit = std::min(sectorCount_, fat_.size());
    std::vector<bool> seen(limit, false);
    std::uint32_t sector = start;
    while (sector != kEndOfChain) {
        if (sector >= sectorCount_)
            return reject("sector-out-of-range", referencedAt,
                          std::string(what) + " refers to sector " + hex(sector) + ", outside the file");
        if (sector >= limit)
            return reject("sector-not-in-fat", referencedAt,
                          std::string(what) + " refers to sector " + hex(sector) + ", which the FAT does not cover");
        if (seen[sector])
            return reject("fat-chain-cycle", referencedAt,
                          std::string(what) + " returns to sector " + std::to_string(sector));
        seen[sector] = true;
        chain.sectors.push_back(sector);
        referencedAt = fatEntryOffset(sector);
        sector = fat_[sector];
    }
    return chain;
}

Result<CompoundFile::Chain> CompoundFile::miniChain(std::uint32_t start, std::size_t referencedAt,
                                                    std::string_view what) const {
    Chain chain;
    const std::size_t miniSize = std::size_t{1} << miniSectorShift_;
    const std::size_t inStream = (miniStream_.size() + miniSize - 1) / miniSize;
    const std::size_t limit = std::min(inStream, miniFat_.size());
    std::vector<bool> seen(limit, false);
    std::uint32_t sector = start;
    while (sector != kEndOfChain) {
        if (sector >= limit)
            return reject("mini-sector-out-of-range", referencedAt,
                          std::string(what) + " refers to mini sector " + hex(sector) + ", outside the mini stream");
        if (seen[sector])
            return reject("mini-fat-chain-cycle", referencedAt,
                          std::string(what) + " returns to mini sector " + std::to_string(sector));
        seen[sector] = true;
        chain.sectors.push_back(sector);
        referencedAt = miniFatEntryOffset(sector);
        sector = miniFat_[sector];
    }
    return chain;
}

Result<std::vector<std::uint8_t>> CompoundFile::gatherRegular(std::uint32_t start, std::uint64_t size,
                                                              std::size_t referencedAt, std::string_view what) const {
    auto chain = regularChain(start, referencedAt, what);
    if (!chain) return chain.rejection();
    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    if (size > std::uint64_t{chain->sectors.size()} * sectorSize)
        return reject("stream-size-past-end", referencedAt,
                      std::string(what) + " claims " + std::to_string(size) + " bytes, its chain holds " +
                          std::to_string(chain->sectors.size()) + " sectors");
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(size));
    for (std::uint32_t sector : chain->sectors) {
        if (out.size() == size) break;
        const std::size_t at = sectorOffset(sector);
        const std::size_t want = std::min<std::size_t>(sectorSize, static_cast<std::size_t>(size) - out.size());
        if (at > file_.size() || file_.size() - at < want)
            return reject("stream-size-past-end", at, std::string(what) + " reaches past the end of the file");
        out.insert(out.end(), file_.begin() + at, file_.begin() + at + want);
    }
    return out;
}

Result<bool> CompoundFile::readDirectory() {
    auto bytes = regularChain(*readU32(file_, 48), 48, "the directory");
    if (!bytes) return bytes.rejection();
    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    for (std::uint32_t sector : bytes->sectors) {
        for (std::size_t e = 0; e < sectorSize / kEntrySize; ++e) {
            const std::size_t at = sectorOffset(sector) + e * kEntrySize;
            if (at > file_.size() || file_.size() - at < kEntrySize)
                return reject("directory-truncated", at, "a directory entry reaches past the end of the file");
            const Bytes raw = file_.subspan(at, kEntrySize);
            DirectoryEntry entry;
            entry.offset = at;
            const std::size_t nameBytes = std::min<std::size_t>(*readU16(raw, 64), 64);
            for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
                const auto c = static_cast<char16_t>(*readU16(raw, i));
                if (c == 0) break;
                entry.name.push_back(c);
            }
            entry.type = raw[66];
            entry.colour = raw[67];
            entry.left = *readU32(raw, 68);
            entry.right = *readU32(raw, 72);
            entry.child = *readU32(raw, 76);
            entry.classId = raw.subspan(80, 16);
            entry.stateBits = *readU32(raw, 96);
            entry.creationTime = *readU64(raw, 100);
            entry.modificationTime = *readU64(raw, 108);
            entry.start = *readU32(raw, 116);
            entry.size = *readU64(raw, 120);
            // Version 3 files may leave garbage in the high half of the size.
            if (majorVersion_ == 3) entry.size &= 0xFFFFFFFFu;
            entries_.push_back(std::move(entry));
        }
    }
    if (entries_.empty() || entries_.front().type != kEntryRoot)
        return reject("missing-root-entry", entries_.empty() ? 48 : entries_.front().offset,
                      "the first directory entry is not the root storage");

    // The root's children form a binary tree through left and right siblings.
    std::vector<bool> seen(entries_.size(), false);
    std::vector<std::pair<std::uint32_t, std::size_t>> pending;  // entry, where it was referenced
    pending.emplace_back(root().child, root().offset + 76);
    while (!pending.empty()) {
        const auto [index, referencedAt] = pending.back();
        pending.pop_back();
        if (index == kNoEntry) continue;
        if (index >= entries_.size())
            return reject("directory-entry-out-of-range", referencedAt,
                          "entry " + std::to_string(index) + " does not exist");
        if (seen[index] || index == 0)
            return reject("directory-tree-cycle", referencedAt,
                          "the sibling tree returns to entry " + std::to_string(index));
        seen[index] = true;
        const DirectoryEntry& e = entries_[index];
        if (e.type != kEntryStream && e.type != kEntryStorage)
            return reject("directory-entry-type", e.offset + 66,
                          "entry " + std::to_string(index) + " in the tree is neither stream nor storage");
        rootChildren_.push_back(index);
        pending.emplace_back(e.left, e.offset + 68);
        pending.emplace_back(e.right, e.offset + 72);
    }
    return true;
}

Result<bool> CompoundFile::readMiniStream() {
    const std::uint32_t firstMiniFat = *readU32(file_, 60);
    if (firstMiniFat != kEndOfChain) {
        auto chain = regularChain(firstMiniFat, 60, "the mini FAT");
        if (!chain) return chain.rejection();
        miniFatSectors_ = chain->sectors;
        const std::size_t sectorSize = std::size_t{1} << sectorShift_;
        miniFat_.assign(miniFatSectors_.size() * sectorSize / 4, kFreeSector);
        for (std::size_t k = 0; k < miniFatSectors_.size(); ++k)
            for (std::size_t i = 0; i < sectorSize / 4; ++i)
                if (auto v = readU32(file_, sectorOffset(miniFatSectors_[k]) + 4 * i))
                    miniFat_[k * sectorSize / 4 + i] = *v;
    }
    if (root().size == 0) return true;
    auto stream = gatherRegular(root().start, root().size, root().offset + 116, "the mini stream");
    if (!stream) return stream.rejection();
    miniStream_ = std::move(*stream);
    return true;
}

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
    const std::string what = "stream \"" + narrow(entry.name) + "\"";
    if (entry.size == 0) return std::vector<std::uint8_t>{};
    if (entry.size >= miniCutoff_) return gatherRegular(entry.start, entry.size, entry.offset + 116, what);

    auto chain = miniChain(entry.start, entry.offset + 116, what);
    if (!chain) return chain.rejection();
    const std::size_t miniSize = std::size_t{1} << miniSectorShift_;
    if (entry.size > std::uint64_t{chain->sectors.size()} * miniSize)
        return reject("stream-size-past-end", entry.offset + 120,
                      what + " claims " + std::to_string(entry.size) + " bytes, its mini chain holds " +
                          std::to_string(chain->sectors.size()) + " mini sectors");
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(entry.size));
    for (std::uint32_t sector : chain->sectors) {
        if (out.size() == entry.size) break;
        const std::size_t at = std::size_t{sector} * miniSize;
        const std::size_t want = std::min<std::size_t>(miniSize, static_cast<std::size_t>(entry.size) - out.size());
        if (at > miniStream_.size() || miniStream_.size() - at < want)
            return reject("stream-size-past-end", entry.offset + 120, what + " reaches past the end of the mini stream");
        out.insert(out.end(), miniStream_.begin() + at, miniStream_.begin() + at + want);
    }
    return out;
}

}  // namespace kestrava::media
