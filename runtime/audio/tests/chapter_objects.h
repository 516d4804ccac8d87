// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The sound objects of the built book: every listening control's compound
// file in the chapter windows, as the program image holds them.

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "content/program_image.h"
#include "forms/directory.h"
#include "forms/stream.h"
#include "forms/writer.h"
#include "media/sound_object.h"

namespace kestrava::audio::testing {

struct ChapterObject {
    std::uint32_t window = 0;  // its window class's index
    std::string control;       // the listening control's name
    Bytes compoundFile;        // into the program image
};

inline void collectObjects(std::uint32_t window, const forms::Node& node, std::vector<ChapterObject>& out) {
    for (const forms::Node& child : node.children) {
        if (child.type == forms::ControlType::OleContainer)
            for (const forms::Property& p : child.properties)
                if (const auto* data = std::get_if<forms::ObjectData>(&p.value))
                    out.push_back({window, child.name, data->compoundFile});
        collectObjects(window, child, out);
    }
}

// Empty when a stream cannot be read (the tests that use it then fail on the count).
inline std::vector<ChapterObject> chapterObjects() {
    std::vector<ChapterObject> objects;
    for (std::uint32_t window = 1; window < content::kWindowCount; ++window) {
        auto bytes = forms::locateStream(content::programImage(), content::kDirectoryOffset, window);
        if (!bytes) return {};
        auto stream = forms::readStream(*bytes);
        if (!stream) return {};
        const auto tree = forms::decodeTree(*stream);
        collectObjects(window, tree.root, objects);
    }
    return objects;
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

// The book's chapters hold fifteen listening controls between them.
inline constexpr std::size_t kChapterObjectCount = 15;

}  // namespace kestrava::audio::testing
