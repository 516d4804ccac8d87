// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// When a chapter's recording reads each of its verses, and which line of the
// chapter window's core-text pane holds that verse.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kestrava::media {

struct VerseTiming {
    std::uint32_t line;     // 0-based line of the pane
    std::uint32_t startMs;  // from the start of the recording
    std::uint32_t endMs;
};

struct ChapterTimings {
    std::string_view window;  // the chapter window's class name
    std::string_view pane;    // the name of its core-text pane
    std::span<const VerseTiming> verses;  // in reading order
};

// The verse being read at `ms`: from its start until the next verse starts
// (the pause after a verse still belongs to it); none before the first starts.
inline std::optional<std::size_t> verseAt(std::span<const VerseTiming> verses, std::uint32_t ms) {
    std::optional<std::size_t> current;
    for (std::size_t i = 0; i < verses.size() && verses[i].startMs <= ms; ++i) current = i;
    return current;
}

}  // namespace kestrava::media
