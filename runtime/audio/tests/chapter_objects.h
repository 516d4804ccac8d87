// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The sound objects of the built book: every listening control's compound
// file in the chapter windows, as the book model finds them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "content/compiler/book_layout.h"
#include "content/program_book.h"
#include "media/sound_object.h"

namespace kestrava::audio::testing {

struct ChapterObject {
    std::uint32_t window = 0;  // its window class's index
    std::string control;       // the listening control's name
    Bytes compoundFile;        // into the program image
};

// Empty of a chapter whose stream cannot be read (the tests that use it then fail on the count).
inline std::vector<ChapterObject> chapterObjects(const book::Book& book) {
    std::vector<ChapterObject> objects;
    for (const book::Chapter* chapter : book.chapters())
        for (const book::SoundObject& object : chapter->soundObjects)
            objects.push_back({chapter->classIndex, object.control, object.compoundFile});
    return objects;
}
inline std::vector<ChapterObject> chapterObjects() { return chapterObjects(content::programBook()); }

// The compound file of the first listening control in the window of class
// `windowName`; empty when there is none.
inline Bytes chapterObject(std::string_view windowName) {
    const book::Book book = content::programBook();
    const auto window = book.classNamed(windowName);
    for (const ChapterObject& object : chapterObjects(book))
        if (window && object.window == *window) return object.compoundFile;
    return {};
}

// The compound file of the listening control whose recording plays longest;
// empty when the book holds none.
inline Bytes longestChapterObject() {
    Bytes longest;
    std::uint64_t longestSamples = 0;
    for (const ChapterObject& object : chapterObjects()) {
        auto opened = media::openSoundObject(object.compoundFile);
        if (opened && opened->recording.sampleCount > longestSamples) {
            longestSamples = opened->recording.sampleCount;
            longest = object.compoundFile;
        }
    }
    return longest;
}

// The listening controls of the book's chapters, as the catalogue lists them.
inline constexpr std::size_t kChapterObjectCount = content::kSoundObjects.size();

}  // namespace kestrava::audio::testing
