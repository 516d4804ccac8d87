#pragma once
// A value or the reason it could not be produced. Readers never throw on bad
// data: they return a Rejection naming the broken rule and the byte offset.

#include <cstddef>
#include <string>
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
class Result {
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
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

    const Rejection& rejection() const { return std::get<1>(state_); }

private:
    std::variant<T, Rejection> state_;
};

inline Rejection reject(std::string rule, std::size_t offset, std::string detail = {}) {
    return Rejection{std::move(rule), offset, std::move(detail)};
}

}  // namespace kestrava
