// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Follow-along data for the book: for every chapter window whose description
// names both a core text ("…/core.txt" in a text box) and a recording, the
// pane that shows the verses and, for each verse, the line of the pane that
// holds it and when the recording reads it. The times come from
// recordings/timings/<recording>.tsv beside the recording; the lines from the
// core text, whose n-th line that is not blank holds verse n. The result is
// written as a C++ source that the program links.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/compiler/diagnostic.h"

namespace kestrava::content {

struct TimedVerse {
    std::uint32_t line = 0;  // 0-based line of the pane
    std::uint32_t startMs = 0, endMs = 0;
};

struct FollowAlongWindow {
    std::string className;
    std::string pane;  // the text box showing the core text
    std::vector<TimedVerse> verses;
};

struct FollowAlongOutput {
    std::vector<FollowAlongWindow> windows;  // in the order of the descriptions given
    std::vector<Diagnostic> errors;
    std::vector<std::filesystem::path> inputs;  // every file read or looked for
};

// A window whose timings file does not exist gets no follow-along; every
// fault in a file that exists is an error naming file, line and column.
FollowAlongOutput readFollowAlong(const std::vector<std::filesystem::path>& descriptions,
                                  const std::filesystem::path& contentDirectory);

// Checks a timings file's text against the verse lines of its core text.
// `coreText` is UTF-8 with LF line ends.
std::vector<TimedVerse> parseTimings(std::string_view tsv, std::string_view coreText, const std::string& fileName,
                                     std::vector<Diagnostic>& errors);

// The C++ source defining kestrava::content::followAlong().
std::string followAlongSource(const std::vector<FollowAlongWindow>& windows);

}  // namespace kestrava::content
