// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Appending little-endian integers and byte ranges to an output buffer; shared
// by every writer of stored formats (streams, sound objects, recordings).

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace kestrava {

class ByteSink {
public:
    explicit ByteSink(std::vector<std::uint8_t>& out) : out_(out) {}

    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    void u64(std::uint64_t v) {
        for (int shift = 0; shift < 64; shift += 8) out_.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    void bytes(Bytes b) { out_.insert(out_.end(), b.begin(), b.end()); }
    void chars(std::string_view text) { bytes(asBytes(text)); }
    void zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }

    // Overwrites a u32 already written at `at`.
    void patchU32(std::size_t at, std::uint32_t v) { storeU32(out_.data() + at, v); }
    std::size_t size() const { return out_.size(); }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace kestrava
