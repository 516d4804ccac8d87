// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Writes bits most significant first into one fixed-size block, the order in
// which the WMA decoder reads them. Bits past the block's end are counted but
// not stored, so a caller can measure a candidate and check it fits.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrava::media::wma {

template <std::size_t Bytes>
class BitWriter {
public:
    static constexpr std::size_t kCapacityBits = Bytes * 8;

    void put(std::uint32_t value, int bitCount) {
        for (int i = bitCount - 1; i >= 0; --i) {
            if (used_ < kCapacityBits && ((value >> i) & 1u))
                bytes_[used_ >> 3] |= static_cast<std::uint8_t>(0x80u >> (used_ & 7));
            ++used_;
        }
    }

    std::size_t bitCount() const { return used_; }
    bool overflowed() const { return used_ > kCapacityBits; }
    const std::array<std::uint8_t, Bytes>& bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Bytes> bytes_{};
    std::size_t used_ = 0;
};

}  // namespace kestrava::media::wma
