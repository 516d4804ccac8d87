// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/book/book.h"

#include "base/cp1256.h"
#include "forms/directory.h"
#include "forms/opcodes.h"

namespace kestrava::book {

// This is a per-class cache. The Read flags record that a read was attempted, so a stream that
// fails to locate or parse is not read again and its optional stays empty.
struct Book::Window {
    bool headingRead = false;
    std::optional<Heading> heading;
    bool chapterRead = false;
    std::optional<Chapter> chapter;
};

Book::Book(Bytes image, std::size_t directoryOffset, std::uint32_t windowCount,
           std::span<const media::ChapterTimings> timings)
    : image_(image), directoryOffset_(directoryOffset), timings_(timings), windows_(windowCount) {}

Book::~Book() = default;
Book::Book(Book&&) noexcept = default;
Book& Book::operator=(Book&&) noexcept = default;

// This creates the class's cache on first use. Callers check that classIndex is below
// windowCount() before calling it.
Book::Window& Book::window(std::uint32_t classIndex) const {
    auto& slot = windows_[classIndex];
    if (!slot) slot = std::make_unique<Window>();
    return *slot;
}

// A chapter that has already been read supplies the heading. Otherwise only the window record is
// read, and its caption is decoded from CP1256. The caption stays empty when it is absent or is
// not text.
const Heading* Book::heading(std::uint32_t classIndex) const {
    if (classIndex >= windowCount()) return nullptr;
    Window& w = window(classIndex);
    if (w.headingRead) return w.heading ? &*w.heading : nullptr;
    w.headingRead = true;
    if (w.chapter) {
        w.heading = Heading{w.chapter->className, w.chapter->caption};
    } else if (auto bytes = forms::locateStream(image_, directoryOffset_, classIndex)) {
        if (auto record = forms::readWindowRecord(*bytes)) {
            Heading h{std::string(record->root.name), {}};
            const forms::Value* caption = forms::findValue(record->root.values(), forms::opcodes::window::kCaption);
            if (const auto* text = caption ? std::get_if<forms::Text>(caption) : nullptr)
                h.caption = fromCp1256(text->bytes);
            w.heading = std::move(h);
        }
    }
    return w.heading ? &*w.heading : nullptr;
}

// This reads headings in index order until one matches, so with duplicate names the lowest index
// is returned.
std::optional<std::uint32_t> Book::classNamed(std::string_view className) const {
    for (std::uint32_t i = 0; i < windowCount(); ++i)
        if (const Heading* h = heading(i); h && h->className == className) return i;
    return std::nullopt;
}

// The menu class never yields a chapter.
const Chapter* Book::chapter(std::uint32_t classIndex) const {
    if (classIndex == kMenuClass || classIndex >= windowCount()) return nullptr;
    Window& w = window(classIndex);
    if (!w.chapterRead) {
        w.chapterRead = true;
        if (auto bytes = forms::locateStream(image_, directoryOffset_, classIndex))
            if (auto stream = forms::readStream(*bytes)) w.chapter = readChapter(*stream, classIndex, timings_);
    }
    return w.chapter ? &*w.chapter : nullptr;
}

// Classes without a chapter are skipped. Each pointer refers to a heap-held cache entry, so it
// stays valid when other classes are read later.
std::vector<const Chapter*> Book::chapters() const {
    std::vector<const Chapter*> all;
    for (std::uint32_t i = 0; i < windowCount(); ++i)
        if (const Chapter* c = chapter(i)) all.push_back(c);
    return all;
}

}  // namespace kestrava::book
