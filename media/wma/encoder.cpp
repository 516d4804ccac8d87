// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/wma/encoder.h"

#include <algorithm>

namespace kestrava::media {

// Each incoming sample goes into the second half of frame_, at offset 512 plus filled_, converted
// from int16 to float on the copy. The first half still holds the previous block, so every full
// block yields a 1024-sample MDCT frame.
void Wma2Encoder::push(std::span<const std::int16_t> pcm, std::vector<std::uint8_t>& out) {
    samplesIn_ += pcm.size();
    while (!pcm.empty()) {
        const std::size_t take = std::min(pcm.size(), kWmaBlockSamples - filled_);
        std::copy_n(pcm.begin(), take, frame_.begin() + kWmaBlockSamples + filled_);
        pcm = pcm.subspan(take);
        filled_ += take;
        if (filled_ == kWmaBlockSamples) encodeBlock(out);
    }
}

void Wma2Encoder::pushSilence(std::size_t count, std::vector<std::uint8_t>& out) {
    samplesIn_ += count;
    while (count > 0) {
        const std::size_t take = std::min(count, kWmaBlockSamples - filled_);
        std::fill_n(frame_.begin() + kWmaBlockSamples + filled_, take, 0.0f);
        count -= take;
        filled_ += take;
        if (filled_ == kWmaBlockSamples) encodeBlock(out);
    }
}

void Wma2Encoder::finish(std::vector<std::uint8_t>& out) {
    if (filled_ == 0) return;
    // Zeroes the rest of the current block, e.g. 412 samples when filled_ is 100. samplesIn_ is
    // left as it is, so it counts only the samples pushed.
    std::fill(frame_.begin() + kWmaBlockSamples + filled_, frame_.end(), 0.0f);
    encodeBlock(out);
}

void Wma2Encoder::encodeBlock(std::vector<std::uint8_t>& out) {
    const auto block = encoder_.encode(frame_);
    out.insert(out.end(), block.begin(), block.end());
    // Moves the just-encoded block into the first half, so the next block's frame starts with it.
    // This must come after encode, which reads the whole frame.
    std::copy(frame_.begin() + kWmaBlockSamples, frame_.end(), frame_.begin());
    filled_ = 0;
}

std::vector<std::uint8_t> encodeWma2(std::span<const std::int16_t> pcm) {
    std::vector<std::uint8_t> out;
    // Reserves ceil(n / 512) blocks of 64 bytes, e.g. 1000 samples give 2 blocks and 128 bytes;
    // with no samples, finish appends nothing.
    out.reserve((pcm.size() + kWmaBlockSamples - 1) / kWmaBlockSamples * kWmaBlockBytes);
    Wma2Encoder encoder;
    encoder.push(pcm, out);
    encoder.finish(out);
    return out;
}

}  // namespace kestrava::media
