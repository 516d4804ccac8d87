// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The picture's APP13 segment: an image resource block as image editors
// write it ("Photoshop 3.0", then 8BIM resources): the resolution record
// (72 dots per inch) and an XMP packet naming the picture. The XMP packet's
// whitespace padding is where the picture takes up the bytes that bring the
// file to its fixed length.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrava::art {

// Returns the segment's contents (without marker and length). `padding` is
// even: every resource of the block is padded to an even length.
std::vector<std::uint8_t> photoshopBlock(std::size_t padding);

}  // namespace kestrava::art
