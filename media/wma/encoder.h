#pragma once
// Our encoder for WMA version 2 at 8000 Hz mono, 1000 bytes per second:
// 64-byte blocks of 512 samples, LSP-coded exponents, no bit reservoir,
// no variable block length.

#include <cstdint>
#include <span>
#include <vector>

namespace kestrava::media {

inline constexpr int kWmaSampleRate = 8000;
inline constexpr int kWmaBlockBytes = 64;
inline constexpr int kWmaBlockSamples = 512;

// Encodes 16-bit PCM (8000 Hz, mono). Returns ceil(n / 512) blocks of 64 bytes
// (the tail padded with silence), each decoding to 512 samples.
std::vector<std::uint8_t> encodeWma2(std::span<const std::int16_t> pcm);

}  // namespace kestrava::media
