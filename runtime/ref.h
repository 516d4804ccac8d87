// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Counted references: objects of the runtime live as long as someone holds a
// reference. Ref<T> is the RAII handle that adds a reference when made and
// releases it when it goes out of scope, on error paths as well.

#include <cassert>
#include <cstdint>
#include <utility>

namespace kestrava::runtime {

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    std::uint32_t addRef() { return ++count_; }
    std::uint32_t release() {
        assert(count_ > 0);
        const std::uint32_t left = --count_;
        if (left == 0) delete this;
        return left;
    }
    std::uint32_t referenceCount() const { return count_; }

protected:
    virtual ~RefCounted() = default;

private:
    std::uint32_t count_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* object) : object_(object) { if (object_) object_->addRef(); }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref other) noexcept { std::swap(object_, other.object_); return *this; }
    ~Ref() { reset(); }

    void reset() { if (auto* o = std::exchange(object_, nullptr)) o->release(); }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

}  // namespace kestrava::runtime
