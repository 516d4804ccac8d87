// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The layout of a RIFF WAVE file, shared by the recordings' reader and
// writer and the encoder's reading of PCM input: the RIFF header, the chunks
// that follow it, and the fixed fields of the "fmt " chunk.

#include <cstddef>
#include <cstdint>

namespace kestrava::media::wave {

// Tags ("RIFF", "WAVE", a chunk's) are four characters.
inline constexpr std::size_t kTagSize = 4;
// "RIFF", the u32 size of what follows it, "WAVE".
inline constexpr std::size_t kRiffSize = 4;
inline constexpr std::size_t kFormType = 8;
inline constexpr std::size_t kRiffHeaderSize = 12;
// A chunk: its tag, the u32 size of its body, the body, and a pad byte after
// a body of odd size.
inline constexpr std::size_t kChunkTag = 0;
inline constexpr std::size_t kChunkSize = 4;
inline constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::uint64_t paddedBodySize(std::uint32_t size) { return std::uint64_t{size} + (size & 1u); }

// The "fmt " chunk's fields, by offset in its body.
inline constexpr std::size_t kFormatTag = 0;              // u16
inline constexpr std::size_t kChannels = 2;               // u16
inline constexpr std::size_t kSamplesPerSecond = 4;       // u32
inline constexpr std::size_t kAverageBytesPerSecond = 8;  // u32
inline constexpr std::size_t kBlockAlign = 12;            // u16
inline constexpr std::size_t kBitsPerSample = 14;         // u16
// The basic fields end here; an extended format's extension size follows.
inline constexpr std::size_t kFormatBase = 16;
inline constexpr std::size_t kExtensionSize = 16;         // u16
inline constexpr std::size_t kExtension = 18;
// An extensible format's sub-format GUID, whose first two bytes are the actual format tag.
inline constexpr std::size_t kSubFormat = 24;

}  // namespace kestrava::media::wave
