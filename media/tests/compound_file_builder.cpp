// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compound_file_builder.h"

#include <algorithm>

namespace kestrava::media::test {

namespace {

// The compound file's special sector values: end of chain, free (also used as the no-entry link in
// the directory), the FAT sector mark and the DIFAT sector mark.
constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFat = 0xFFFFFFFD, kDifat = 0xFFFFFFFC;

// Little-endian stores into bytes that must already exist; neither function grows the vector.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// Lays out a compound file from arbitrary streams. The sector shift, a minimum FAT count and the
// root's time come from the options, so tests can produce 4096-byte-sector files and force DIFAT
// chains.
std::vector<std::uint8_t> buildCompoundFile(const std::vector<BuiltStream>& streams, const BuildOptions& o) {
    const std::size_t ss = std::size_t{1} << o.sectorShift;
    const std::size_t perSector = ss / 4;

    // Small streams go into the mini stream in 64-byte units.
    std::vector<std::uint8_t> mini;
    std::vector<std::uint32_t> miniFat;
    std::vector<std::uint32_t> starts(streams.size(), kEnd);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const auto& d = streams[i].data;
        // Empty streams get no units and keep an end-of-chain start. Streams of 4096 bytes or more
        // go to regular sectors. A 100-byte stream takes two units, padded with 28 zeros.
        if (d.size() >= 4096 || d.empty()) continue;
        const std::size_t units = (d.size() + 63) / 64;
        starts[i] = static_cast<std::uint32_t>(miniFat.size());
        for (std::size_t u = 0; u < units; ++u)
            miniFat.push_back(u + 1 == units ? kEnd : static_cast<std::uint32_t>(miniFat.size() + 1));
        mini.insert(mini.end(), d.begin(), d.end());
        mini.resize(mini.size() + units * 64 - d.size(), 0);
    }
    // Padded with free entries to whole sectors; with no small streams it stays empty and takes no
    // sectors.
    miniFat.resize((miniFat.size() + perSector - 1) / perSector * perSector, kFree);

    // Chains of regular sectors: directory, mini FAT, mini stream, big streams.
    const std::size_t entries = 1 + streams.size();
    const std::size_t entriesPerSector = ss / 128;
    std::vector<std::vector<std::uint8_t>> blobs;
    std::vector<std::uint8_t> directory(((entries + entriesPerSector - 1) / entriesPerSector) * ss, 0);
    // Blob 0 is the directory, 1 the mini FAT, 2 the mini stream, then one blob per big stream in
    // stream order. The directory's size is set now so its sector count is known before its
    // contents are.
    blobs.push_back({});  // placeholder for the directory, filled once starts are known
    std::vector<std::uint8_t> miniFatBytes(miniFat.size() * 4);
    for (std::size_t i = 0; i < miniFat.size(); ++i) put32(miniFatBytes, 4 * i, miniFat[i]);
    blobs.push_back(miniFatBytes);
    blobs.push_back(mini);
    std::vector<std::size_t> bigBlob(streams.size(), 0);
    for (std::size_t i = 0; i < streams.size(); ++i)
        if (streams[i].data.size() >= 4096) {
            bigBlob[i] = blobs.size();
            blobs.push_back(streams[i].data);
        }
    blobs[0].resize(directory.size());

    std::size_t dataSectors = 0;
    for (const auto& b : blobs) dataSectors += (b.size() + ss - 1) / ss;
    // At least minimumFatSectors, so tests can force DIFAT sectors. Past 109 FAT sectors, each
    // DIFAT sector holds perSector - 1 numbers: with 512-byte sectors, 110 to 236 FAT sectors need
    // one DIFAT sector and 237 need two.
    std::size_t fatCount = std::max<std::size_t>(1, o.minimumFatSectors), difatCount = 0;
    for (;;) {
        difatCount = fatCount > 109 ? (fatCount - 109 + perSector - 2) / (perSector - 1) : 0;
        if (dataSectors + fatCount + difatCount <= fatCount * perSector) break;
        ++fatCount;
    }
    const std::size_t total = dataSectors + fatCount + difatCount;
    std::vector<std::uint32_t> fat(fatCount * perSector, kFree);

    // FAT and DIFAT sectors first, then each blob in consecutive sectors linked
    // from its last sector back to its first.
    std::uint32_t next = 0;
    std::vector<std::uint32_t> fatSectors, difatSectors;
    for (std::size_t i = 0; i < fatCount; ++i) fat[next] = kFat, fatSectors.push_back(next++);
    for (std::size_t i = 0; i < difatCount; ++i) fat[next] = kDifat, difatSectors.push_back(next++);
    std::vector<std::uint32_t> blobStart(blobs.size(), kEnd);
    std::vector<std::vector<std::uint32_t>> blobSectors(blobs.size());
    // Sector numbers are taken in reverse: with next at 3 and three sectors, the blob occupies 5,
    // 4 and 3, the FAT links 5 to 4 to 3 to end, and the chain starts at 5.
    for (std::size_t b = 0; b < blobs.size(); ++b) {
        const std::size_t n = (blobs[b].size() + ss - 1) / ss;
        for (std::size_t k = 0; k < n; ++k) blobSectors[b].push_back(static_cast<std::uint32_t>(next + n - 1 - k));
        next += static_cast<std::uint32_t>(n);
        for (std::size_t k = 0; k < n; ++k)
            fat[blobSectors[b][k]] = k + 1 == n ? kEnd : blobSectors[b][k + 1];
        // An empty blob keeps an end-of-chain start, which the header and root entry then carry.
        if (n) blobStart[b] = blobSectors[b][0];
    }

    // Directory: the root, then the streams as a chain of right siblings.
    auto entry = [&](std::size_t i, std::u16string_view name, std::uint8_t type, std::uint32_t right,
                     std::uint32_t child, std::uint32_t start, std::uint64_t size) {
        // Offsets in a 128-byte entry: name length at 64, type at 66, colour 1 at 67, left, right
        // and child at 68, 72 and 76, start at 116, and the 64-bit size at 120. Every entry is
        // black with no left sibling.
        const std::size_t at = 128 * i;
        for (std::size_t c = 0; c < name.size(); ++c) put16(directory, at + 2 * c, name[c]);
        put16(directory, at + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
        directory[at + 66] = type;
        directory[at + 67] = 1;
        put32(directory, at + 68, kFree);
        put32(directory, at + 72, right);
        put32(directory, at + 76, child);
        put32(directory, at + 116, start);
        put32(directory, at + 120, static_cast<std::uint32_t>(size));
        put32(directory, at + 124, static_cast<std::uint32_t>(size >> 32));
    };
    // Type 5 is the root; its start and size describe the mini stream. Its child is entry 1 when
    // any stream exists.
    entry(0, u"Root Entry", 5, kFree, streams.empty() ? kFree : 1, mini.empty() ? kEnd : blobStart[2], mini.size());
    // The root's modification time goes at byte 108 of entry 0.
    for (std::size_t c = 0; c < 8; ++c) directory[108 + c] = static_cast<std::uint8_t>(o.modificationTime >> (8 * c));
    // Streams are entries 1 onward, type 2, each the right sibling of the one before and the last
    // ending with free. The start is the big blob's first sector or the stream's first mini unit.
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const auto& d = streams[i].data;
        const std::uint32_t start = d.size() >= 4096 ? blobStart[bigBlob[i]] : starts[i];
        entry(i + 1, streams[i].name, 2, i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : kFree, kFree,
              start, d.size());
    }
    // Unused entries in the last directory sector get no-entry links; their other fields stay
    // zero.
    for (std::size_t i = entries; i < directory.size() / 128; ++i) {
        put32(directory, 128 * i + 68, kFree);
        put32(directory, 128 * i + 72, kFree);
        put32(directory, 128 * i + 76, kFree);
    }
    blobs[0] = directory;

    // One sector-sized slot for the header, then the sectors; with shift 12 the header region is
    // 4096 bytes.
    std::vector<std::uint8_t> file((total + 1) * ss, 0);
    auto sectorAt = [&](std::uint32_t s) { return (std::size_t{s} + 1) * ss; };
    for (std::size_t b = 0; b < blobs.size(); ++b)
        for (std::size_t k = 0; k < blobSectors[b].size(); ++k) {
            // A blob's last sector takes only what remains, and the rest of it stays zero.
            const std::size_t from = k * ss, n = std::min(ss, blobs[b].size() - from);
            std::copy_n(blobs[b].begin() + from, n, file.begin() + sectorAt(blobSectors[b][k]));
        }
    for (std::size_t k = 0; k < fatCount; ++k)
        for (std::size_t i = 0; i < perSector; ++i) put32(file, sectorAt(fatSectors[k]) + 4 * i, fat[k * perSector + i]);

    // Header, DIFAT array and DIFAT sectors.
    const std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), file.begin());
    // Minor version 0x3E, then major version 4 for 4096-byte sectors and 3 otherwise, the byte
    // order mark, the sector shift and mini sector shift 6.
    put16(file, 24, 0x3E);
    put16(file, 26, o.sectorShift == 12 ? 4 : 3);
    put16(file, 28, 0xFFFE);
    put16(file, 30, static_cast<std::uint16_t>(o.sectorShift));
    put16(file, 32, 6);
    // Only major version 4 records the directory sector count.
    put32(file, 40, o.sectorShift == 12 ? static_cast<std::uint32_t>(blobSectors[0].size()) : 0);
    put32(file, 44, static_cast<std::uint32_t>(fatCount));
    put32(file, 48, blobStart[0]);
    put32(file, 56, 4096);
    put32(file, 60, blobStart[1]);
    put32(file, 64, static_cast<std::uint32_t>(blobSectors[1].size()));
    put32(file, 68, difatSectors.empty() ? kEnd : difatSectors[0]);
    put32(file, 72, static_cast<std::uint32_t>(difatSectors.size()));
    // The header lists the first 109 FAT sectors. Later ones continue in the DIFAT sectors, 127
    // per sector, with the last slot linking to the next.
    for (std::size_t i = 0; i < 109; ++i) put32(file, 76 + 4 * i, i < fatCount ? fatSectors[i] : kFree);
    std::size_t placed = std::min<std::size_t>(fatCount, 109);
    for (std::size_t d = 0; d < difatSectors.size(); ++d) {
        const std::size_t base = sectorAt(difatSectors[d]);
        for (std::size_t i = 0; i < perSector - 1; ++i)
            put32(file, base + 4 * i, placed < fatCount ? fatSectors[placed++] : kFree);
        put32(file, base + 4 * (perSector - 1), d + 1 < difatSectors.size() ? difatSectors[d + 1] : kEnd);
    }
    return file;
}

}  // namespace kestrava::media::test
