// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Splits a JPEG file into its marker segments, from the start of image up to
// and including the start of scan, to check the file's layout.

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrava::art::test {

struct JpegSegment {
    std::uint8_t marker = 0;   // the byte after 0xFF
    QByteArray payload;        // without the length field
};

// Nothing when the file does not start with a start of image or a segment
// runs past the end of the file.
std::optional<std::vector<JpegSegment>> headerSegments(const QByteArray& file);

}  // namespace kestrava::art::test
