// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A value or the reason it could not be produced. Readers never throw on bad
// data: they return a Rejection naming the broken rule and the byte offset.
// Result<void> is the outcome of a reader that fills something it was given.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace kestrava {

struct Rejection {
    std::string rule;     // stable name of the broken rule, e.g. "record-terminator"
    std::size_t offset;   // byte offset in the input where it was found
    std::string detail;   // human-readable explanation

    std::string describe() const {
        return rule + " at byte " + std::to_string(offset) + (detail.empty() ? "" : ": " + detail);
    }
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Rejection rejection) : state_(std::move(rejection)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }

    const Rejection& rejection() const& { return std::get<1>(state_); }
    Rejection&& rejection() && { return std::get<1>(std::move(state_)); }

private:
    std::variant<T, Rejection> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Rejection rejection) : rejection_(std::move(rejection)) {}

    bool ok() const { return !rejection_.has_value(); }
    explicit operator bool() const { return ok(); }

    const Rejection& rejection() const& { return *rejection_; }
    Rejection&& rejection() && { return *std::move(rejection_); }

private:
    std::optional<Rejection> rejection_;
};

inline Rejection reject(std::string rule, std::size_t offset, std::string detail = {}) {
    return Rejection{std::move(rule), offset, std::move(detail)};
}
inline Rejection reject(std::string_view rule, std::size_t offset, std::string detail = {}) {
    return Rejection{std::string(rule), offset, std::move(detail)};
}
inline Rejection reject(const char* rule, std::size_t offset, std::string detail = {}) {
    return Rejection{std::string(rule), offset, std::move(detail)};
}

}  // namespace kestrava

// Passes a rejection up: evaluates `expr`, a Result, and returns its rejection
// from the enclosing function when it has one; otherwise `target` (a
// declaration such as `auto stream`, or an lvalue) takes the value.
//   KESTRAVA_TRY(auto header, readHeader(bytes));
// With a Result<void>, KESTRAVA_CHECK(expr) only passes the rejection up.
#define KESTRAVA_TRY(target, expr) KESTRAVA_TRY_IMPL(target, expr, KESTRAVA_TRY_NAME(kestrava_try_, __LINE__))
#define KESTRAVA_TRY_NAME(prefix, line) KESTRAVA_TRY_JOIN(prefix, line)
#define KESTRAVA_TRY_JOIN(prefix, line) prefix##line
#define KESTRAVA_TRY_IMPL(target, expr, result)              \
    auto result = (expr);                                    \
    if (!result) return std::move(result).rejection();       \
    target = *std::move(result)

#define KESTRAVA_CHECK(expr)                                                \
    do {                                                                    \
        if (auto kestrava_check_ = (expr); !kestrava_check_)                \
            return std::move(kestrava_check_).rejection();                  \
    } while (false)
