// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A small, independent compound file writer for the reader's tests: any
// sector size, streams in regular sectors linked backwards, and as many FAT
// sectors as asked for, so that DIFAT sectors come into play.

#include <cstdint>
#include <string>
#include <vector>

namespace kestrava::media::test {

struct BuiltStream {
    std::u16string name;
    std::vector<std::uint8_t> data;
};

struct BuildOptions {
    unsigned sectorShift = 9;        // 9 for version 3, 12 for version 4
    std::size_t minimumFatSectors = 0;
    std::uint64_t modificationTime = 0;
};

std::vector<std::uint8_t> buildCompoundFile(const std::vector<BuiltStream>& streams, const BuildOptions& options);

}  // namespace kestrava::media::test
