// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where kestrava-encode's input comes from, read front to back in pieces:
// an open file (FileSource) or bytes already in memory (MemorySource).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "base/result.h"

namespace kestrava::tools {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills `out` as far as the source goes: the count read is below out.size()
    // only at the source's end. A rejection when reading fails.
    virtual Result<std::size_t> read(std::span<std::uint8_t> out) = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(Bytes bytes) : rest_(bytes) {}

    Result<std::size_t> read(std::span<std::uint8_t> out) override {
        const std::size_t n = std::min(out.size(), rest_.size());
        std::copy_n(rest_.begin(), n, out.begin());
        rest_ = rest_.subspan(n);
        return n;
    }

private:
    Bytes rest_;
};

}  // namespace kestrava::tools
