#include "media/wma/encoder.h"

#include <algorithm>
#include <array>

#include "media/wma/block_encoder.h"

namespace kestrava::media {

std::vector<std::uint8_t> encodeWma2(std::span<const std::int16_t> pcm) {
    const std::size_t blocks = (pcm.size() + kWmaBlockSamples - 1) / kWmaBlockSamples;
    std::vector<std::uint8_t> out;
    out.reserve(blocks * kWmaBlockBytes);
    const wma::BlockEncoder encoder;

    // Block j's MDCT frame covers samples 512 (j - 1) to 512 (j + 1): the
    // decoder overlaps the second half of frame j with the first half of
    // frame j + 1, so the samples of block j come out whole once block j + 1
    // has been decoded, and the last block's second half comes with the flush.
    std::array<float, wma::kMdctInput> frame;
    for (std::size_t j = 0; j < blocks; ++j) {
        const auto start = static_cast<std::ptrdiff_t>(j * kWmaBlockSamples) - kWmaBlockSamples;
        for (int n = 0; n < wma::kMdctInput; ++n) {
            const std::ptrdiff_t at = start + n;
            frame[n] = (at >= 0 && at < static_cast<std::ptrdiff_t>(pcm.size())) ? pcm[static_cast<std::size_t>(at)] : 0.0f;
        }
        const auto block = encoder.encode(frame);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

}  // namespace kestrava::media
