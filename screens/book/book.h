// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The book as the program image holds it, read once: window class 0 is the
// menu and every other class a chapter, in reading order. A window's stream is
// read when something of it is first asked for, and only as far as needed: a
// window's name and caption come from its own record, the rest from the whole
// stream, and each is kept from then on. Knows nothing of Qt.
//
// The image (and the timings) must outlive the Book: panes' fonts and the
// sound objects are views into it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "screens/book/chapter.h"
#include "media/verse_timings.h"

namespace kestrava::book {

// What a window's own record says of it.
struct Heading {
    std::string className;
    std::u16string caption;
};

class Book {
public:
    static constexpr std::uint32_t kMenuClass = 0;

    // The `windowCount` windows of the directory at `directoryOffset` in `image`.
    Book(Bytes image, std::size_t directoryOffset, std::uint32_t windowCount,
         std::span<const media::ChapterTimings> timings);
    ~Book();
    Book(Book&&) noexcept;
    Book& operator=(Book&&) noexcept;

    Bytes image() const { return image_; }
    std::size_t directoryOffset() const { return directoryOffset_; }
    std::uint32_t windowCount() const { return static_cast<std::uint32_t>(windows_.size()); }

    // Window class `classIndex`'s name and caption, its own record alone
    // read; nullptr when that record cannot be read (or there is no such class).
    const Heading* heading(std::uint32_t classIndex) const;
    // The class whose window is named `className`.
    std::optional<std::uint32_t> classNamed(std::string_view className) const;

    // The chapter of class `classIndex`, its stream read whole; nullptr for
    // the menu, a class out of range or a stream that cannot be read.
    const Chapter* chapter(std::uint32_t classIndex) const;
    // Every chapter that reads, in reading order.
    std::vector<const Chapter*> chapters() const;

private:
    struct Window;
    Bytes image_;
    std::size_t directoryOffset_;
    std::span<const media::ChapterTimings> timings_;
    // One slot a class, filled as it is asked for.
    mutable std::vector<std::unique_ptr<Window>> windows_;

    Window& window(std::uint32_t classIndex) const;
};

}  // namespace kestrava::book
