// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one checked cursor every reader takes stored bytes apart with.
//
// Each read names the rule that its bytes being missing would break. A read
// that fits returns its value and moves on; one that does not returns zero
// (an empty view, fields of zeros) and records a fault: that rule and the
// byte offset of the read's first byte, or the offset the caller names. The
// first fault is kept, and the cursor then holds no bytes, so every later
// read fails too and nothing after a fault is taken as data. A run of reads
// is therefore checked once, where its values are first used:
//   const std::uint32_t size = in.u32(rule::kTruncated);
//   const Bytes body = in.bytes(size, rule::kPastEnd);
//   KESTRAVA_CHECK(in.check());
// Offsets count from `baseOffset`, the place of the range's first byte in
// the whole input, so that a rejection names where it was found. A rule is
// kept as a view: it names one of the constants of a rules header, which
// outlive every cursor.
//
// A fault is told by the cursor's position alone, which is null once one is
// recorded and never before. After a read that fits the compiler then knows
// that there is no fault, and drops the test that the walk over a record's
// values makes after every value. For the same reason what a fault's path
// calls is always inlined: a call would take the cursor's address, and a
// cursor whose address is taken cannot live in registers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/result.h"

namespace kestrava {

// The first read that did not fit: the rule it names, and where.
struct ReadFault {
    std::string_view rule;
    std::size_t offset = 0;
};

// Out of line and cold, so a cursor's reads stay small where they are
// inlined; the fault is passed by value, so the cursor's address is never
// taken and it can live in registers.
[[gnu::cold]] Rejection rejectFault(ReadFault fault, std::string detail);

class Cursor {
public:
    // Names the read's own first byte as the place of its fault.
    static constexpr std::size_t kHere = static_cast<std::size_t>(-1);
    // The most bytes one fixed layout may span (a compound file's header).
    static constexpr std::size_t kMaxFieldsSize = 512;

    explicit Cursor(Bytes bytes, std::size_t baseOffset = 0)
        : start_(bytes.data() ? bytes.data() : kZeros.data()),
          at_(start_),
          end_(start_ + bytes.size()),
          base_(baseOffset) {}

    std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }
    bool atEnd() const { return at_ == end_; }
    bool has(std::size_t n) const { return left() >= n; }
    // Offset of the next byte in the whole input, or after a fault of the
    // place it names; of any byte of the range with offsetOf, which lets a
    // caller keep a position without working out its offset until a
    // rejection needs it.
    std::size_t offset() const { return ok() ? offsetOf(at_) : faultOffset_; }
    std::size_t offsetOf(const std::uint8_t* p) const { return base_ + static_cast<std::size_t>(p - start_); }
    const std::uint8_t* position() const { return at_; }

    // No read has failed.
    bool ok() const { return at_ != nullptr; }
    explicit operator bool() const { return ok(); }
    // The first fault; of use once ok() is false.
    [[gnu::always_inline]] ReadFault fault() const { return {faultRule_, faultOffset_}; }
    // The first fault as a rejection, with `detail` or a general one.
    [[gnu::always_inline]] Rejection rejection(std::string detail = {}) const {
        return rejectFault(fault(), std::move(detail));
    }
    // Nothing, or the first fault as a rejection; the detail is built only
    // when there is a fault.
    [[gnu::always_inline]] Result<void> check(std::string_view detail = {}) const {
        if (!ok()) [[unlikely]] return rejection(std::string(detail));
        return {};
    }

    std::uint8_t u8(std::string_view rule, std::size_t faultAt = kHere) {
        if (!has(1)) [[unlikely]] return failed(rule, faultAt), 0;
        return *at_++;
    }
    std::uint16_t u16(std::string_view rule, std::size_t faultAt = kHere) {
        if (!has(2)) [[unlikely]] return failed(rule, faultAt), 0;
        const std::uint16_t v = loadU16(at_);
        at_ += 2;
        return v;
    }
    std::uint32_t u32(std::string_view rule, std::size_t faultAt = kHere) {
        if (!has(4)) [[unlikely]] return failed(rule, faultAt), 0;
        const std::uint32_t v = loadU32(at_);
        at_ += 4;
        return v;
    }
    std::uint64_t u64(std::string_view rule, std::size_t faultAt = kHere) {
        if (!has(8)) [[unlikely]] return failed(rule, faultAt), 0;
        const std::uint64_t v = loadU64(at_);
        at_ += 8;
        return v;
    }
    // The next n bytes as a view.
    Bytes bytes(std::size_t n, std::string_view rule, std::size_t faultAt = kHere) {
        if (!has(n)) [[unlikely]] return failed(rule, faultAt), Bytes{};
        const Bytes v(at_, n);
        at_ += n;
        return v;
    }
    void skip(std::size_t n, std::string_view rule, std::size_t faultAt = kHere) {
        if (!has(n)) [[unlikely]] return failed(rule, faultAt);
        at_ += n;
    }
    // Moves to `offset`, counted as offset() counts, anywhere in the range
    // including its end; an offset outside it is a fault, named there unless
    // `faultAt` names another place.
    void seek(std::size_t offset, std::string_view rule, std::size_t faultAt = kHere) {
        if (!ok()) return;
        if (offset < base_ || offset - base_ > static_cast<std::size_t>(end_ - start_)) [[unlikely]]
            return record(ReadFault{rule, faultAt == kHere ? offset : faultAt});
        at_ = start_ + (offset - base_);
    }

    // A fixed layout of N bytes, checked once; its fields are then loaded by
    // their offsets within it, with no further checks. After a fault its
    // fields are all zero.
    class Fields {
    public:
        Fields() : at_(kZeros.data()) {}
        std::uint8_t u8(std::size_t k) const { return at_[k]; }
        std::uint16_t u16(std::size_t k) const { return loadU16(at_ + k); }
        std::uint32_t u32(std::size_t k) const { return loadU32(at_ + k); }
        std::uint64_t u64(std::size_t k) const { return loadU64(at_ + k); }
        Bytes bytes(std::size_t k, std::size_t n) const { return Bytes(at_ + k, n); }

    private:
        friend class Cursor;
        explicit Fields(const std::uint8_t* at) : at_(at) {}
        const std::uint8_t* at_;
    };
    template <std::size_t N>
    Fields fields(std::string_view rule, std::size_t faultAt = kHere) {
        static_assert(N <= kMaxFieldsSize, "a layout larger than the zeros that stand in for it");
        if (!has(N)) [[unlikely]] return failed(rule, faultAt), Fields();
        const Fields v(at_);
        at_ += N;
        return v;
    }
    // The same as a result, to pass a fault up at once with KESTRAVA_TRY.
    template <std::size_t N>
    Result<Fields> take(std::string_view rule, std::string_view detail, std::size_t faultAt = kHere) {
        const Fields v = fields<N>(rule, faultAt);
        KESTRAVA_CHECK(check(detail));
        return v;
    }

private:
    // Zeros: what a layout's fields read after a fault, and the bytes of an
    // empty range that has none of its own, so that a position is never null
    // before a fault.
    static constexpr std::array<std::uint8_t, kMaxFieldsSize> kZeros{};

    [[gnu::always_inline]] void failed(std::string_view rule, std::size_t faultAt) {
        record(ReadFault{rule, faultAt == kHere ? offset() : faultAt});
    }
    // Keeps the first fault; the cursor then holds nothing.
    [[gnu::always_inline]] void record(const ReadFault& fault) {
        if (ok()) {
            faultRule_ = fault.rule;
            faultOffset_ = fault.offset;
        }
        at_ = end_ = nullptr;
    }

    const std::uint8_t* start_;
    const std::uint8_t* at_;  // null once a fault is recorded
    const std::uint8_t* end_;
    std::size_t base_;
    // The first fault, field by field: a cursor kept whole in registers must
    // not be copied as one.
    std::string_view faultRule_;
    std::size_t faultOffset_ = 0;
};

}  // namespace kestrava
