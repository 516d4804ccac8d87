// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jpeg_segments.h"

namespace kestrava::art::test {

// Yields nothing unless the bytes open with 0xFF 0xD8 and every marker segment up to and including
// the start of scan lies wholly inside the file.
std::optional<std::vector<JpegSegment>> headerSegments(const QByteArray& file)
{
    auto byte = [&file](qsizetype i) { return static_cast<std::uint8_t>(file[i]); };
    if (file.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;
    std::vector<JpegSegment> segments;
    qsizetype at = 2;
    while (at + 4 <= file.size()) {
        if (byte(at) != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = byte(at + 1);
        // The big-endian length counts its own two bytes, so bytes 00 10 give 16 and a 14-byte
        // payload.
        const qsizetype length = byte(at + 2) << 8 | byte(at + 3);
        if (length < 2 || at + 2 + length > file.size())
            return std::nullopt;
        segments.push_back({marker, file.mid(at + 4, length - 2)});
        // The start of scan ends the walk, because entropy-coded data follows it.
        if (marker == 0xDA)
            return segments;
        at += 2 + length;
    }
    // Running out of bytes before a start of scan also yields nothing.
    return std::nullopt;
}

}  // namespace kestrava::art::test
