// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Views of stored bytes and the one place where little-endian integers are
// taken apart: unchecked loads and stores for code that has checked the room
// itself, checked reads at an offset, and a checked cursor (ByteReader) whose
// fixed layouts can also be taken as results that pass a rejection up.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace kestrava {

using Bytes = std::span<const std::uint8_t>;

inline std::string_view asChars(Bytes b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}
inline Bytes asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Loads from bytes the caller has checked to be there.
inline std::uint16_t loadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t loadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t loadU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(loadU32(p)) | (static_cast<std::uint64_t>(loadU32(p + 4)) << 32);
}

// Stores into a buffer the caller has sized.
inline void storeU16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void storeU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void storeU64(std::uint8_t* at, std::uint64_t v) {
    storeU32(at, static_cast<std::uint32_t>(v));
    storeU32(at + 4, static_cast<std::uint32_t>(v >> 32));
}

// True when `b` holds `n` bytes from `at`; never overflows.
inline bool holds(Bytes b, std::size_t at, std::size_t n) { return at <= b.size() && b.size() - at >= n; }

// Reads at an offset that return nothing when the value would reach past the end.
inline std::optional<std::uint8_t> readU8(Bytes b, std::size_t at) {
    if (!holds(b, at, 1)) return std::nullopt;
    return b[at];
}
inline std::optional<std::uint16_t> readU16(Bytes b, std::size_t at) {
    if (!holds(b, at, 2)) return std::nullopt;
    return loadU16(b.data() + at);
}
inline std::optional<std::uint32_t> readU32(Bytes b, std::size_t at) {
    if (!holds(b, at, 4)) return std::nullopt;
    return loadU32(b.data() + at);
}
inline std::optional<std::uint64_t> readU64(Bytes b, std::size_t at) {
    if (!holds(b, at, 8)) return std::nullopt;
    return loadU64(b.data() + at);
}

// A cursor over a byte range. Every read is checked against the end first: a
// read that would reach past it returns false and leaves the cursor and the
// destination as they were. offset() counts from `baseOffset`, the position
// of the range's first byte in the whole input, so that rejections can name
// where they were found.
//
// A value of several fixed fields is taken whole with fields(n, f), which
// checks once and hands back a view whose loads need no further checks.
class ByteReader {
public:
    explicit ByteReader(Bytes bytes, std::size_t baseOffset = 0)
        : start_(bytes.data()), at_(bytes.data()), end_(bytes.data() + bytes.size()), base_(baseOffset) {}

    std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }
    bool atEnd() const { return at_ == end_; }
    bool has(std::size_t n) const { return left() >= n; }
    // Offset of the next byte in the whole input; of any byte of the range
    // with offsetOf, which lets a caller keep a position without working out
    // its offset until a rejection needs it.
    std::size_t offset() const { return offsetOf(at_); }
    std::size_t offsetOf(const std::uint8_t* p) const { return base_ + static_cast<std::size_t>(p - start_); }
    const std::uint8_t* position() const { return at_; }

    bool u8(std::uint8_t& v) {
        if (!has(1)) return false;
        v = *at_++;
        return true;
    }
    bool u16(std::uint16_t& v) {
        if (!has(2)) return false;
        v = loadU16(at_);
        at_ += 2;
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (!has(4)) return false;
        v = loadU32(at_);
        at_ += 4;
        return true;
    }
    bool u64(std::uint64_t& v) {
        if (!has(8)) return false;
        v = loadU64(at_);
        at_ += 8;
        return true;
    }
    // The next n bytes as a view.
    bool bytes(std::size_t n, Bytes& v) {
        if (!has(n)) return false;
        v = Bytes(at_, n);
        at_ += n;
        return true;
    }
    bool skip(std::size_t n) {
        if (!has(n)) return false;
        at_ += n;
        return true;
    }

    // Fixed fields, checked once; each load names its field's offset within them.
    class Fields {
    public:
        Fields() = default;
        explicit Fields(const std::uint8_t* at) : at_(at) {}
        std::uint8_t u8(std::size_t k) const { return at_[k]; }
        std::uint16_t u16(std::size_t k) const { return loadU16(at_ + k); }
        std::uint32_t u32(std::size_t k) const { return loadU32(at_ + k); }
        std::uint64_t u64(std::size_t k) const { return loadU64(at_ + k); }

    private:
        const std::uint8_t* at_ = nullptr;
    };
    bool fields(std::size_t n, Fields& v) {
        if (!has(n)) return false;
        v = Fields(at_);
        at_ += n;
        return true;
    }
    // The same as a result, to pass up with KESTRAVA_TRY: when the range holds
    // fewer than n bytes, a rejection of `rule` at the offset where the range
    // ends, with `detail`; the cursor stays where it was.
    Result<Fields> take(std::size_t n, std::string_view rule, std::string detail) {
        Fields v;
        if (!fields(n, v)) return Rejection{std::string(rule), offsetOf(end_), std::move(detail)};
        return v;
    }

private:
    const std::uint8_t* start_;
    const std::uint8_t* at_;
    const std::uint8_t* end_;
    std::size_t base_;
};

}  // namespace kestrava
