// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Our encoder for WMA version 2 at 8000 Hz mono, 1000 bytes per second:
// 64-byte blocks of 512 samples, LSP-coded exponents, no bit reservoir,
// no variable block length.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "media/wma/block_encoder.h"

namespace kestrava::media {

inline constexpr int kWmaSampleRate = 8000;
inline constexpr int kWmaBlockBytes = 64;
inline constexpr int kWmaBlockSamples = 512;

// Encodes 16-bit PCM (8000 Hz, mono) as it arrives, so that memory does not
// grow with the length of the audio. Block j's MDCT frame covers samples
// 512 (j - 1) to 512 (j + 1): the decoder overlaps the second half of frame j
// with the first half of frame j + 1, so the samples of block j come out
// whole once block j + 1 has been decoded, and the last block's second half
// comes with the flush. A block is therefore encoded as soon as its own 512
// samples are in.
class Wma2Encoder {
public:
    // Appends to `out` the blocks that these samples complete.
    void push(std::span<const std::int16_t> pcm, std::vector<std::uint8_t>& out);
    // Appends `count` samples of silence, as push would.
    void pushSilence(std::size_t count, std::vector<std::uint8_t>& out);
    // Appends the last block, its tail padded with silence, when it holds any sample.
    void finish(std::vector<std::uint8_t>& out);

    std::size_t samplesIn() const { return samplesIn_; }

private:
    void encodeBlock(std::vector<std::uint8_t>& out);

    wma::BlockEncoder encoder_;
    // The previous block's samples, then the current block's as they come.
    std::array<float, wma::kMdctInput> frame_{};
    std::size_t filled_ = 0;  // samples of the current block
    std::size_t samplesIn_ = 0;
};

// Encodes 16-bit PCM (8000 Hz, mono). Returns ceil(n / 512) blocks of 64 bytes
// (the tail padded with silence), each decoding to 512 samples.
std::vector<std::uint8_t> encodeWma2(std::span<const std::int16_t> pcm);

}  // namespace kestrava::media
