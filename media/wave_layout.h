#pragma once
// The fixed fields of a RIFF WAVE file's "fmt " chunk, by offset in the
// chunk's body, shared by the recordings' reader and writer and the
// encoder's reading of PCM input.

#include <cstddef>

namespace kestrava::media::wave {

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
